// conversor-cli: the conversions of Conversor from the command line.
//
//   conversor-cli [OPTIONS] polar X Y          prints MODULUS<TAB>ANGLE
//   conversor-cli [OPTIONS] rect MODULUS ANGLE prints X<TAB>Y
//
// Without operands the subcommand converts standard input line by line,
// "A<TAB>B" in, "R1<TAB>R2" or "error<TAB>MESSAGE" out (see Batch.cpp).
#include <getopt.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>
#endif

#include "cli/Batch.h"
#include "cli/Output.h"
#include "cli/System.h"
#include "conversion/DecimalSeparator.h"
#include "conversion/Engine.h"
#include "conversion/Exceptions.h"
#include "conversion/FloatEnvironment.h"

namespace {

constexpr unsigned kMaxJobs = 1024;

// --help's text, with the platform's words on the default separator
// between the two parts.
constexpr std::string_view kUsageStart =
    "Usage: conversor-cli [OPTIONS] polar X Y\n"
    "       conversor-cli [OPTIONS] rect MODULUS ANGLE\n"
    "       conversor-cli [OPTIONS] polar|rect < lines\n"
    "\n"
    "Converts between rectangular coordinates (X, Y) and polar coordinates\n"
    "(modulus, angle in degrees), digit for digit as Conversor does.\n"
    "With no operands, each input line \"A<TAB>B\" gives one output line,\n"
    "\"R1<TAB>R2\" or \"error<TAB>MESSAGE\", where MESSAGE is the rest of the\n"
    "line after the first tab. Answers are written as soon as the input\n"
    "pauses. On a terminal, control characters of quoted texts are shown\n"
    "as \\xHH. Standard input is read as UTF-8 or ASCII, with or without a\n"
    "byte-order mark first; UTF-16 is refused.\n"
    "\n"
    "  --separator=C  decimal separator: one visible ASCII character (no\n"
    "                 space), not a digit, +, -, E or e";
constexpr std::string_view kUsageEnd =
    "  --engine=E     arithmetic: x87 (the x87 unit), portable (any\n"
    "                 processor; mpfr is its former name) or reference\n"
    "                 (MPFR throughout, slow), where this build has it\n"
    "                 (default: " CONVERSOR_DEFAULT_ENGINE ")\n"
    "  --jobs=N       threads converting standard input, a whole number\n"
    "                 from 1 to 1024, at most one per processor available\n"
    "                 (default: one per processor; 1: this thread only)\n"
    "  --help, /?     show this help\n"
    "  --version      show the version\n"
    "Option values may also follow as the next word (--engine portable),\n"
    "and -- ends the options.\n"
    "\n"
    "Exit status: 0 all conversions succeeded, 1 one failed, 2 usage error\n"
    "or trouble that is no conversion's fault (a read or write error, out\n"
    "of memory), which is reported on standard error.\n";

std::string Usage()
{
    std::string usage(kUsageStart);
    return usage.append(SeparatorDefaultHelp()).append(kUsageEnd);
}

int UsageError(const std::string& what)
{
    WriteMessage("conversor-cli: " + what +
                 "\n"
                 "Usage: conversor-cli [--separator=C] polar|rect [A B]\n"
                 "Try 'conversor-cli --help' for more.\n");
    return 2;
}

// A separator must be one visible ASCII character that cannot be read as
// another part of a number text; spaces are skipped around numbers.
bool UsableSeparator(std::string_view value)
{
    if (value.size() != 1) return false;
    const char c = value[0];
    if (c <= ' ' || c > '~') return false;
    return std::strchr("0123456789+-Ee", c) == nullptr;
}

// A value as the user typed it, quoted, with control characters shown on a
// terminal.
std::string Quoted(std::string_view value)
{
    std::string shown = "'";
    AppendShown(shown, value, IsTerminal(2));
    return shown + "'";
}

// --jobs in decimal digits alone: strtol would also take leading spaces and
// a sign, which nobody reading --help expects to work. An empty string on
// success, else what is wrong.
std::string ParseJobs(std::string_view text, unsigned& jobs)
{
    const std::string range = "a whole number from 1 to " + std::to_string(kMaxJobs);
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        return "--jobs takes " + range + " in digits alone, not " + Quoted(text);
    unsigned long value = 0;
    for (const char digit : text) {
        value = value * 10 + static_cast<unsigned>(digit - '0');
        if (value > kMaxJobs) break;  // before it could overflow
    }
    if (value < 1 || value > kMaxJobs) return "--jobs takes " + range + ", not " + std::string(text);
    jobs = static_cast<unsigned>(value);
    return {};
}

// Writes a whole text to standard output and closes it: 0, or 2 after
// reporting the failure.
int WriteAndClose(std::string_view text)
{
    Output output(1);
    output.Append(text);
    if (output.Close()) return 0;
    ReportWriteError(output.Error());
    return 2;
}

int Single(const conversor::Engine& engine, Direction direction, std::string_view a, std::string_view b)
{
    std::string first, second;
    try {
        const auto convert = direction == Direction::ToPolar ? engine.RectangularToPolar : engine.PolarToRectangular;
        convert(a, b, first, second);
    } catch (const conversor::Exception& e) {
        std::string shown;
        AppendShown(shown, conversor::ErrorBoxText(e.Message()), IsTerminal(2));
        WriteMessage("conversor-cli: " + shown + '\n');
        return 1;
    }
    return WriteAndClose(first + '\t' + second + '\n');
}

struct Options {
    char separator;
    std::string engine = CONVERSOR_DEFAULT_ENGINE;
    unsigned jobs = 0;  // 0: the processors available
};

enum OptionId { kSeparator = 256, kEngine, kJobs, kVersion };

// The full name of an option, whichever abbreviation was typed.
std::string OptionName(int id)
{
    switch (id) {
    case kSeparator: return "--separator";
    case kEngine: return "--engine";
    case kJobs: return "--jobs";
    case kVersion: return "--version";
    default: return "--help";
    }
}

// Reads the options before the subcommand. Returns -1 to go on, or the exit
// status when there is nothing more to do (help, version, a usage error).
int ParseOptions(int argc, char** argv, Options& options)
{
    static const option kLongOptions[] = {
        {"separator", required_argument, nullptr, kSeparator},
        {"engine", required_argument, nullptr, kEngine},
        {"jobs", required_argument, nullptr, kJobs},
        {"help", no_argument, nullptr, 'h'},
        {"version", no_argument, nullptr, kVersion},
        {nullptr, 0, nullptr, 0},
    };
    // "+": the first word that is no option is the subcommand, and every
    // word after it an operand, so "polar -3 4" works. ":": a missing value
    // is reported here, in our words.
    opterr = 0;
    for (int id; (id = getopt_long(argc, argv, "+:h", kLongOptions, nullptr)) != -1;) {
        switch (id) {
        case 'h': return WriteAndClose(Usage());
        case kVersion: return WriteAndClose("conversor-cli " CONVERSOR_VERSION "\n");
        case kSeparator:
            if (!UsableSeparator(optarg))
                return UsageError("--separator takes one visible ASCII character (no space) other than a digit, +, -, "
                                  "E or e, not " + Quoted(optarg));
            options.separator = optarg[0];
            break;
        case kEngine:
            options.engine = conversor::EngineName(optarg);
            if (options.engine.empty()) return UsageError("--engine takes x87, portable or reference");
            break;
        case kJobs:
            if (const std::string wrong = ParseJobs(optarg, options.jobs); !wrong.empty()) return UsageError(wrong);
            break;
        case ':': return UsageError("option " + OptionName(optopt) + " needs a value");
        default: {
            // getopt_long leaves in optopt the option that was known but
            // given a value it takes none, and 0 for an unknown long one.
            const std::string_view word = argv[optind - 1];
            if (!word.starts_with("--")) return UsageError(std::string("unknown option -") + static_cast<char>(optopt));
            if (optopt != 0) return UsageError("option " + OptionName(optopt) + " takes no value");
            return UsageError("unknown option " + Quoted(word.substr(0, word.find('='))));
        }
        }
    }
    return -1;
}

int Main(int argc, char** argv)
{
    conversor::InitFloatingPoint();
    Options options{conversor::LocaleDecimalSeparator()};
    if (const int status = ParseOptions(argc, argv, options); status >= 0) return status;

    int i = optind;
    if (i == argc) return UsageError("missing subcommand (polar or rect)");
    Direction direction;
    const std::string_view command = argv[i++];
    // What Windows' own commands take for --help; no subcommand is named so.
    if (command == "/?") return WriteAndClose(Usage());
    if (command == "polar") direction = Direction::ToPolar;
    else if (command == "rect") direction = Direction::ToRectangular;
    else return UsageError("unknown subcommand " + std::string(command));

    const conversor::Engine* engine = conversor::FindEngine(options.engine);
    if (!engine) return UsageError("this build has no " + options.engine + " engine");

    conversor::SetDecimalSeparator(options.separator);
    const int operands = argc - i;
    if (operands == 0) {
        // More threads than processors convert no faster, and every round
        // then waits for threads that are not running.
        const unsigned cores = AvailableCores();
        return RunBatch(*engine, direction, options.jobs != 0 ? std::min(options.jobs, cores) : cores);
    }
    if (operands != 2) return UsageError("give two operands, or none to read lines from standard input");
    return Single(*engine, direction, argv[i], argv[i + 1]);
}

}  // namespace

namespace {

int Run(int argc, char** argv)
{
    try {
        return Main(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fputs("conversor-cli: out of memory\n", stderr);
        return 2;
    }
}

}  // namespace

#ifdef _WIN32
// The words of the command line in UTF-8, from the wide command line, and
// the three standard streams as bytes: answers end in LF, as on Linux.
int main()
{
    _setmode(0, _O_BINARY);
    _setmode(1, _O_BINARY);
    _setmode(2, _O_BINARY);
    int argc = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &argc);
    std::vector<std::string> words;
    for (int i = 0; i < argc; ++i) {
        const int length = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
        std::string word(std::size_t(std::max(length, 1)), '\0');
        WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, word.data(), length, nullptr, nullptr);
        word.resize(std::strlen(word.c_str()));
        words.push_back(std::move(word));
    }
    LocalFree(wide);
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    return Run(argc, argv.data());
}
#else
int main(int argc, char** argv)
{
    return Run(argc, argv);
}
#endif
