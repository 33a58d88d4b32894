// JPEG through libjpeg. libjpeg reports errors by calling back, and those callbacks must not
// return; they longjmp back into the small C-style functions below, which hold no C++ objects
// with destructors. Only after those functions have returned is an exception thrown.
#include "platform/graphics/JPEGImage.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <new>
#include <vector>

#include <jpeglib.h>
// jerror.h must follow jpeglib.h.
#include <jerror.h>

namespace {

struct ErrorManager {
    jpeg_error_mgr Base; // first, so libjpeg's pointer to it is a pointer to the whole
    std::jmp_buf Jump;
    char Message[JMSG_LENGTH_MAX];
    char FirstWarning[JMSG_LENGTH_MAX];
    bool TooManyScans;
};

[[noreturn]] void Fail(j_common_ptr cinfo) {
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->Message);
    std::longjmp(err->Jump, 1);
}

// A damaged stream shows up as warnings (premature end, bad Huffman or arithmetic code...),
// after which libjpeg goes on with what it has: a truncated progressive photograph still
// shows at a lower quality. The first one is kept to report the damage; harmless notes are
// not damage.
void OnMessage(j_common_ptr cinfo, int Level) {
    if (Level >= 0) return;
    switch (cinfo->err->msg_code) {
    case JWRN_JFIF_MAJOR:
    case JWRN_ADOBE_XFORM:
    case JWRN_BOGUS_ICC:
        return;
    default:
        break;
    }
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    if (cinfo->err->num_warnings++ == 0) (*cinfo->err->format_message)(cinfo, err->FirstWarning);
}

void InitErrors(ErrorManager& Err) {
    jpeg_std_error(&Err.Base);
    Err.Base.error_exit = Fail;
    Err.Base.emit_message = OnMessage;
    Err.Message[0] = '\0';
    Err.FirstWarning[0] = '\0';
    Err.TooManyScans = false;
}

// libjpeg calls this between the rows and scans it reads; past the last scan a picture may
// have, the reading stops there.
void WatchScans(j_common_ptr cinfo) {
    if (reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number <= kJPEGMaxScans) return;
    auto* err = reinterpret_cast<ErrorManager*>(cinfo->err);
    err->TooManyScans = true;
    std::longjmp(err->Jump, 1);
}

bool ReadHeader(jpeg_decompress_struct* cinfo, ErrorManager* err, jpeg_progress_mgr* progress,
                const unsigned char* data, unsigned long size) {
    if (setjmp(err->Jump)) return false;
    jpeg_create_decompress(cinfo);
    progress->progress_monitor = WatchScans;
    cinfo->progress = progress;
    jpeg_mem_src(cinfo, data, size);
    jpeg_read_header(cinfo, TRUE);
    return true;
}

bool StartDecoding(jpeg_decompress_struct* cinfo, ErrorManager* err) {
    if (setjmp(err->Jump)) return false;
    if (cinfo->jpeg_color_space == JCS_CMYK || cinfo->jpeg_color_space == JCS_YCCK)
        cinfo->out_color_space = JCS_CMYK;
    else
        cinfo->out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(cinfo);
    return true;
}

// Rows[i] receives output row i: 4 bytes per pixel, blue, green, red, fourth byte (or CMYK).
// On failure the rows before cinfo->output_scanline hold what was decoded.
bool DecodeRows(jpeg_decompress_struct* cinfo, ErrorManager* err, unsigned char** rows) {
    if (setjmp(err->Jump)) return false;
    while (cinfo->output_scanline < cinfo->output_height) {
        JSAMPROW row = rows[cinfo->output_scanline];
        jpeg_read_scanlines(cinfo, &row, 1);
    }
    jpeg_finish_decompress(cinfo);
    return true;
}

bool Encode(jpeg_compress_struct* cinfo, ErrorManager* err, unsigned char** rows, int width,
            int height, int quality, bool progressive, unsigned char** out,
            unsigned long* outSize) {
    if (setjmp(err->Jump)) return false;
    jpeg_create_compress(cinfo);
    jpeg_mem_dest(cinfo, out, outSize);
    cinfo->image_width = static_cast<JDIMENSION>(width);
    cinfo->image_height = static_cast<JDIMENSION>(height);
    cinfo->input_components = 4;
    cinfo->in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(cinfo);
    jpeg_set_quality(cinfo, quality, TRUE);
    if (progressive) jpeg_simple_progression(cinfo);
    jpeg_start_compress(cinfo, TRUE);
    while (cinfo->next_scanline < cinfo->image_height) {
        JSAMPROW row = rows[cinfo->next_scanline];
        jpeg_write_scanlines(cinfo, &row, 1);
    }
    jpeg_finish_compress(cinfo);
    return true;
}

struct DecompressGuard {
    jpeg_decompress_struct* Info;
    ~DecompressGuard() { jpeg_destroy_decompress(Info); }
};

struct CompressGuard {
    jpeg_compress_struct* Info;
    unsigned char** Buffer;
    ~CompressGuard() {
        jpeg_destroy_compress(Info);
        std::free(*Buffer);
    }
};

String Reason(const ErrorManager& Err) {
    return Err.Message[0] ? String(Err.Message) : String("unknown error");
}

// What was wrong with a stream that still gave a picture; empty when nothing was.
String DamageOf(const ErrorManager& Err, bool Finished) {
    if (!Finished) return Reason(Err);
    return Err.Base.num_warnings > 0 ? String(Err.FirstWarning) : String();
}

// Adobe's CMYK is stored inverted; other writers store it as is.
void CmykToBgrx(std::uint8_t* Row, int Width, bool Inverted) {
    for (int x = 0; x < Width; ++x, Row += 4) {
        int c = Row[0], m = Row[1], y = Row[2], k = Row[3];
        if (!Inverted) {
            c = 255 - c;
            m = 255 - m;
            y = 255 - y;
            k = 255 - k;
        }
        Row[0] = static_cast<std::uint8_t>(y * k / 255);
        Row[1] = static_cast<std::uint8_t>(m * k / 255);
        Row[2] = static_cast<std::uint8_t>(c * k / 255);
        Row[3] = 0xFF;
    }
}

} // namespace

TJPEGImage::TJPEGImage() : FBitmap(std::make_unique<TBitmap>()) {}

TJPEGImage::~TJPEGImage() = default;

int TJPEGImage::Width() const {
    return FBitmap->Width();
}

int TJPEGImage::Height() const {
    return FBitmap->Height();
}

void TJPEGImage::Draw(TCanvas& Canvas, const TRect& R) const {
    FBitmap->Draw(Canvas, R);
}

std::unique_ptr<TGraphic> TJPEGImage::Clone() const {
    auto j = std::make_unique<TJPEGImage>();
    j->FBitmap->Assign(*FBitmap);
    j->FProgressive = FProgressive;
    j->FComponents = FComponents;
    j->FDamage = FDamage;
    return j;
}

void TJPEGImage::LoadFromBytes(const std::uint8_t* Data, std::size_t Size) {
    if (!Data || Size == 0) throw EInvalidGraphic("JPEG image is empty");
    ErrorManager err;
    jpeg_decompress_struct cinfo;
    std::memset(&cinfo, 0, sizeof cinfo);
    InitErrors(err);
    cinfo.err = &err.Base;
    jpeg_progress_mgr progress{};
    const DecompressGuard guard{&cinfo};
    if (!ReadHeader(&cinfo, &err, &progress, Data, static_cast<unsigned long>(Size)))
        throw EInvalidGraphic("JPEG error: " + Reason(err));
    // Checked before decoding starts: for a progressive or arithmetic-coded picture libjpeg
    // then sets up buffers for the whole image, and decodes for seconds, from a few bytes of
    // hostile header.
    if (static_cast<unsigned long long>(cinfo.image_width) * cinfo.image_height > kJPEGMaxPixels)
        throw EInvalidGraphic(
            "JPEG image is too large: " + IntToStr(static_cast<int>(cinfo.image_width)) + " x " +
            IntToStr(static_cast<int>(cinfo.image_height)) + " pixels; at most " +
            IntToStr(kJPEGMaxPixels) + " are read");
    const auto tooManyScans = [] {
        return EInvalidGraphic("JPEG image has more than " + IntToStr(kJPEGMaxScans) +
                               " scans; at most " + IntToStr(kJPEGMaxScans) + " are read");
    };
    if (!StartDecoding(&cinfo, &err))
        throw err.TooManyScans ? tooManyScans() : EInvalidGraphic("JPEG error: " + Reason(err));

    const int width = static_cast<int>(cinfo.output_width);
    const int height = static_cast<int>(cinfo.output_height);
    auto bitmap = std::make_unique<TBitmap>();
    std::vector<unsigned char*> rows(static_cast<std::size_t>(height));
    try {
        bitmap->SetSize(width, height);
        for (int y = 0; y < height; ++y)
            rows[static_cast<std::size_t>(y)] = bitmap->ScanLine(y);
    } catch (const EOutOfResources& e) {
        throw EInvalidGraphic("JPEG image: " + e.Message());
    }
    // A stream that fails part way keeps the rows decoded so far.
    const bool finished = DecodeRows(&cinfo, &err, rows.data());
    if (err.TooManyScans) throw tooManyScans();
    const auto decoded = static_cast<std::size_t>(cinfo.output_scanline);
    if (cinfo.out_color_space == JCS_CMYK) {
        for (std::size_t y = 0; y < decoded && y < rows.size(); ++y)
            CmykToBgrx(rows[y], width, cinfo.saw_Adobe_marker);
    }

    FBitmap = std::move(bitmap);
    FProgressive = cinfo.progressive_mode != 0;
    FComponents = cinfo.num_components;
    FDamage = DamageOf(err, finished);
    Changed();
}

void SaveBitmapAsJPEG(const TBitmap& Bitmap, const String& FileName, int Quality,
                      bool Progressive) {
    if (Bitmap.Empty()) throw EInvalidGraphic("Cannot save an empty bitmap as JPEG");
    std::vector<unsigned char*> rows(static_cast<std::size_t>(Bitmap.Height()));
    for (int y = 0; y < Bitmap.Height(); ++y)
        // libjpeg reads its input rows through non-const pointers but does not write them.
        rows[static_cast<std::size_t>(y)] = const_cast<unsigned char*>(Bitmap.ScanLine(y));

    ErrorManager err;
    jpeg_compress_struct cinfo;
    std::memset(&cinfo, 0, sizeof cinfo);
    InitErrors(err);
    cinfo.err = &err.Base;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const CompressGuard guard{&cinfo, &buffer};
    if (!Encode(&cinfo, &err, rows.data(), Bitmap.Width(), Bitmap.Height(),
                std::clamp(Quality, 1, 100), Progressive, &buffer, &size))
        throw EInvalidGraphic("JPEG error: " + Reason(err));

    std::ofstream file(FileName, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(buffer), static_cast<std::streamsize>(size));
    file.close();
    if (!file) throw Exception("Cannot write " + FileName);
}
