#pragma once
// Entry points shared by the fuzz targets and the corpus replay test. Each feeds one input to
// a reader the way the program does and answers 1 when the reader accepted it and 0 when it
// refused it with the reader's own error (EFormDataError, EInvalidGraphic). Anything else - a
// crash, a sanitizer report, another exception, a result that breaks the reader's promises - ends
// the process, which is what the fuzzer and the replay test look for.
#include <cstddef>
#include <cstdint>

// Once, after InitPlatform and the embedded resources: nothing may wait for a person.
void FuzzSetUp();

// The message of the last refusal, for reports.
const char* FuzzLastRefusal();

// The bytes as form data for a main form (root object of class TMainForm).
int FuzzFormData(const std::uint8_t* Data, std::size_t Size);
// The bytes as an RTF document: read, checked against the reader's promises, then shown.
int FuzzRtf(const std::uint8_t* Data, std::size_t Size);
// The bytes as a picture: loaded into a TPicture and drawn.
int FuzzJpeg(const std::uint8_t* Data, std::size_t Size);
// The same for the fuzzer, which skips pictures whose header declares more than 640 x 480.
int FuzzJpegWithinFuzzSize(const std::uint8_t* Data, std::size_t Size);
