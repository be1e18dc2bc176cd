// conversor-cli: the conversions of Conversor from the command line.
//
//   conversor-cli [--separator=C] polar X Y          prints MODULUS<TAB>ANGLE
//   conversor-cli [--separator=C] rect MODULUS ANGLE prints X<TAB>Y
//
// Without operands the subcommand converts standard input line by line,
// "A<TAB>B" in, "R1<TAB>R2" or "error<TAB>MESSAGE" out, streaming in
// constant memory (beyond the longest line).
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Engine.h"
#include "conversion/DecimalSeparator.h"
#include "conversion/Exceptions.h"
#include "conversion/FloatEnvironment.h"

namespace {


constexpr const char* kUsage =
    "Usage: conversor-cli [--separator=C] polar X Y\n"
    "       conversor-cli [--separator=C] rect MODULUS ANGLE\n"
    "       conversor-cli [--separator=C] polar|rect < lines\n"
    "\n"
    "Converts between rectangular coordinates (X, Y) and polar coordinates\n"
    "(modulus, angle in degrees), digit for digit as Conversor does.\n"
    "With no operands, each input line \"A<TAB>B\" gives one output line,\n"
    "\"R1<TAB>R2\" or \"error<TAB>MESSAGE\".\n"
    "\n"
    "  --separator=C  decimal separator (default: the radix character of\n"
    "                 the LC_NUMERIC locale, else '.')\n"
    "  --engine=E     arithmetic: x87 (the x87 unit) or mpfr (portable),\n"
    "                 where this build has it (default: " CONVERSOR_DEFAULT_ENGINE ")\n"
    "  --help         show this help\n"
    "  --version      show the version\n"
    "\n"
    "Exit status: 0 all conversions succeeded, 1 one failed, 2 usage error.\n";

int UsageError(const char* what)
{
    std::fprintf(stderr,
                 "conversor-cli: %s\n"
                 "Usage: conversor-cli [--separator=C] polar|rect [A B]\n"
                 "Try 'conversor-cli --help' for more.\n",
                 what);
    return 2;
}

// A separator must be one printable ASCII character that cannot be read as
// another part of a number text.
bool UsableSeparator(std::string_view value)
{
    if (value.size() != 1) return false;
    const char c = value[0];
    if (c <= ' ' || c > '~') return false;
    return std::strchr("0123456789+-Ee", c) == nullptr;
}

// Buffered output on file descriptor 1.
class Output {
public:
    Output() { buffer_.reserve(kFlushAt + 4096); }
    ~Output() { Flush(); }
    std::string& Buffer() { return buffer_; }
    void MaybeFlush()
    {
        if (buffer_.size() >= kFlushAt) Flush();
    }
    void Flush()
    {
        const char* p = buffer_.data();
        std::size_t left = buffer_.size();
        while (left > 0) {
            const ssize_t written = ::write(1, p, left);
            if (written < 0) {
                if (errno == EINTR) continue;
                failed_ = true;
                break;
            }
            p += written;
            left -= static_cast<std::size_t>(written);
        }
        buffer_.clear();
    }
    bool Failed() const { return failed_; }

private:
    static constexpr std::size_t kFlushAt = 1 << 16;
    std::string buffer_;
    bool failed_ = false;
};

// Converts one pair into the output; false when the conversion failed.
bool ConvertLine(Engine& engine, Direction direction, std::string_view a, std::string_view b,
                 std::string& first, std::string& second, std::string& out)
{
    try {
        engine.Convert(direction, a, b, first, second);
    } catch (const conversor::Exception& e) {
        out += "error\t";
        out += conversor::ErrorBoxText(e.Message());
        out += '\n';
        return false;
    }
    out += first;
    out += '\t';
    out += second;
    out += '\n';
    return true;
}

int Batch(Engine& engine, Direction direction)
{
    // The engine's floating-point scope spans the whole batch.
    struct BatchScope {
        Engine& engine;
        explicit BatchScope(Engine& e) : engine(e) { engine.BeginBatch(); }
        ~BatchScope() { engine.EndBatch(); }
    } scope(engine);
    Output output;
    std::string first, second;
    std::vector<char> buffer(1 << 16);
    std::size_t filled = 0;  // bytes held in buffer
    bool allConverted = true;
    bool atEnd = false;

    while (!atEnd) {
        if (filled == buffer.size()) buffer.resize(buffer.size() * 2);  // a very long line
        const ssize_t got = ::read(0, buffer.data() + filled, buffer.size() - filled);
        if (got < 0) {
            if (errno == EINTR) continue;
            std::fprintf(stderr, "conversor-cli: cannot read standard input: %s\n", std::strerror(errno));
            return 1;
        }
        atEnd = got == 0;
        filled += static_cast<std::size_t>(got);

        std::size_t start = 0;
        for (;;) {
            const char* begin = buffer.data() + start;
            const void* newline = std::memchr(begin, '\n', filled - start);
            std::size_t length;
            if (newline != nullptr) {
                length = static_cast<std::size_t>(static_cast<const char*>(newline) - begin);
            } else if (atEnd && start < filled) {
                length = filled - start;  // a last line without its newline
            } else {
                break;
            }
            std::string_view line(begin, length);
            start += length + (newline != nullptr ? 1 : 0);
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            const std::size_t tab = line.find('\t');
            const std::string_view a = line.substr(0, tab);
            const std::string_view b = tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
            allConverted &= ConvertLine(engine, direction, a, b, first, second, output.Buffer());
            output.MaybeFlush();
        }
        std::memmove(buffer.data(), buffer.data() + start, filled - start);
        filled -= start;
    }
    output.Flush();
    if (output.Failed()) {
        std::fprintf(stderr, "conversor-cli: cannot write standard output\n");
        return 1;
    }
    return allConverted ? 0 : 1;
}

int Single(Engine& engine, Direction direction, std::string_view a, std::string_view b)
{
    std::string first, second;
    try {
        engine.Convert(direction, a, b, first, second);
    } catch (const conversor::Exception& e) {
        std::fprintf(stderr, "conversor-cli: %s\n", conversor::ErrorBoxText(e.Message()).c_str());
        return 1;
    }
    std::string line = first + '\t' + second + '\n';
    return std::fwrite(line.data(), 1, line.size(), stdout) == line.size() && std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    conversor::InitFloatingPoint();
    char separator = conversor::LocaleDecimalSeparator();
    std::string_view engineName = CONVERSOR_DEFAULT_ENGINE;

    int i = 1;
    for (; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (arg == "--version") {
            std::puts("conversor-cli 1.0.0");
            return 0;
        }
        if (arg.starts_with("--separator=")) {
            const std::string_view value = arg.substr(std::strlen("--separator="));
            if (!UsableSeparator(value))
                return UsageError("--separator takes one printable ASCII character that is not a digit, sign, E or e");
            separator = value[0];
            continue;
        }
        if (arg.starts_with("--engine=")) {
            engineName = arg.substr(std::strlen("--engine="));
            if (engineName != "x87" && engineName != "mpfr") return UsageError("--engine takes x87 or mpfr");
            continue;
        }
        if (arg.starts_with("-")) return UsageError(("unknown option " + std::string(arg)).c_str());
        break;
    }
    if (i == argc) return UsageError("missing subcommand (polar or rect)");

    Direction direction;
    const std::string_view command = argv[i++];
    if (command == "polar") direction = Direction::ToPolar;
    else if (command == "rect") direction = Direction::ToRectangular;
    else return UsageError(("unknown subcommand " + std::string(command)).c_str());

    const std::unique_ptr<Engine> engine = engineName == "x87" ? MakeX87Engine() : MakeMpfrEngine();
    if (!engine) return UsageError(("this build has no " + std::string(engineName) + " engine").c_str());

    conversor::SetDecimalSeparator(separator);
    const int operands = argc - i;
    if (operands == 0) return Batch(*engine, direction);
    if (operands != 2) return UsageError("give two operands, or none to read lines from standard input");
    return Single(*engine, direction, argv[i], argv[i + 1]);
}
