// Fills in a template of the installed data (the manual page, the Debian changelog): every
// @NAME@ becomes its value, from the program's own exit statuses and time limits or from a
// NAME=VALUE argument. A name it does not know fails the build, so a page cannot go out with a
// hole or a number of its own.
//
//   fill_in TEMPLATE OUTPUT [NAME=VALUE...]
//
// DATE=YYYY-MM-DD also gives DATE_RFC2822, the form a Debian changelog wants.
#include "app/RunLimits.h"
#include "platform/objects/ExitStatus.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace {
// "Wed, 16 Dec 2026 00:00:00 +0000" for "2026-12-16"; empty when the date is not one.
std::string Rfc2822(const std::string& Date) {
    std::tm t{};
    if (std::sscanf(Date.c_str(), "%d-%d-%d", &t.tm_year, &t.tm_mon, &t.tm_mday) != 3) return {};
    t.tm_year -= 1900;
    t.tm_mon -= 1;
    t.tm_hour = 12; // noon: no time zone moves it to another day
    if (timegm(&t) == -1) return {};
    static const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char text[64];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d 00:00:00 +0000", kDays[t.tm_wday], t.tm_mday,
                  kMonths[t.tm_mon], t.tm_year + 1900);
    return text;
}
} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: fill_in TEMPLATE OUTPUT [NAME=VALUE...]\n");
        return 2;
    }
    std::map<std::string, std::string> values{
        {"EXIT_SUCCESS", std::to_string(kExitSuccess)},
        {"EXIT_FAILURE", std::to_string(kExitFailure)},
        {"EXIT_USAGE", std::to_string(kExitUsage)},
        {"TIME_LIMIT", std::to_string(kDefaultTimeLimit.count())},
        {"MAX_TIME_LIMIT", std::to_string(kMaxTimeLimit.count())},
        {"SCREENSHOT_WRITE_GRACE", std::to_string(kScreenshotWriteGrace.count())},
    };
    for (int i = 3; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto eq = arg.find('=');
        if (eq == std::string::npos) {
            std::fprintf(stderr, "fill_in: '%s' is not NAME=VALUE\n", argv[i]);
            return 2;
        }
        values[arg.substr(0, eq)] = arg.substr(eq + 1);
    }
    if (values.count("DATE")) {
        values["DATE_RFC2822"] = Rfc2822(values["DATE"]);
        if (values["DATE_RFC2822"].empty()) {
            std::fprintf(stderr, "fill_in: DATE '%s' is not YYYY-MM-DD\n", values["DATE"].c_str());
            return 2;
        }
    }

    std::ifstream in(argv[1]);
    if (!in) {
        std::fprintf(stderr, "fill_in: cannot read %s\n", argv[1]);
        return 1;
    }
    std::stringstream text;
    text << in.rdbuf();
    const std::string t = text.str();
    std::string out;
    for (std::size_t i = 0; i < t.size();) {
        const std::size_t at = t.find('@', i);
        if (at == std::string::npos) {
            out += t.substr(i);
            break;
        }
        out += t.substr(i, at - i);
        const std::size_t end = t.find('@', at + 1);
        const std::string name = end == std::string::npos ? "" : t.substr(at + 1, end - at - 1);
        const auto v = values.find(name);
        if (v == values.end()) {
            std::fprintf(stderr, "%s: unknown @%s@\n", argv[1], name.c_str());
            return 1;
        }
        out += v->second;
        i = end + 1;
    }
    std::ofstream o(argv[2], std::ios::binary);
    o << out;
    if (!o) {
        std::fprintf(stderr, "fill_in: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
