#include "cli/Output.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "cli/System.h"

namespace {

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F); }

// The length of the well-formed UTF-8 sequence at `p`, or 0.
std::size_t Utf8Length(const unsigned char* p, const unsigned char* end)
{
    const unsigned char c = *p;
    std::size_t length;
    unsigned char low = 0x80, high = 0xBF;  // bounds of the second byte
    if (c >= 0xC2 && c <= 0xDF) length = 2;
    else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        if (c == 0xE0) low = 0xA0;
        if (c == 0xED) high = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        if (c == 0xF0) low = 0x90;
        if (c == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (static_cast<std::size_t>(end - p) < length) return 0;
    if (p[1] < low || p[1] > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (p[i] < 0x80 || p[i] > 0xBF) return 0;
    return length;
}

void AppendEscaped(std::string& out, const unsigned char* p, std::size_t length)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (std::size_t i = 0; i < length; ++i) {
        const char escaped[4] = {'\\', 'x', kHex[p[i] >> 4], kHex[p[i] & 15]};
        out.append(escaped, 4);
    }
}

}  // namespace

void AppendShown(std::string& out, std::string_view text, bool escape)
{
    if (!escape) {
        out += text;
        return;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = p + text.size();
    while (p != end) {
        // Printable ASCII, the common case, in runs.
        const unsigned char* run = p;
        while (run != end && *run >= 0x20 && *run < 0x7F) ++run;
        out.append(reinterpret_cast<const char*>(p), static_cast<std::size_t>(run - p));
        p = run;
        if (p == end) break;
        if (*p < 0x80) {
            AppendEscaped(out, p++, 1);
            continue;
        }
        // A UTF-8 character is kept unless it is a C1 control (U+0080 to
        // U+009F, encoded C2 80 to C2 9F); any other byte is taken alone,
        // as in a single-byte code page, where 0x80 to 0x9F are C1.
        if (const std::size_t length = Utf8Length(p, end); length != 0) {
            if (p[0] == 0xC2 && p[1] <= 0x9F) AppendEscaped(out, p, length);
            else out.append(reinterpret_cast<const char*>(p), length);
            p += length;
        } else {
            if (IsControl(*p)) AppendEscaped(out, p, 1);
            else out += static_cast<char>(*p);
            ++p;
        }
    }
}

Output::Output(int fd) : fd_(fd) {}

// A gathering write takes at most kMostTextsPerWrite texts; a partial write
// leaves the rest from where it stopped. Standard output may have been left
// non-blocking by the program reading it: EAGAIN then means wait until it
// has read some, not fail.
void Output::WriteAll(std::vector<std::string_view> texts)
{
    std::size_t first = 0;
    while (first < texts.size() && error_ == 0) {
        const long written = WriteSome(fd_, texts.data() + first, texts.size() - first);
        if (written < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK) WaitUntilWritable(fd_);
            else if (errno != EINTR) error_ = errno;
            continue;
        }
        auto left = static_cast<std::size_t>(written);
        while (first < texts.size() && left >= texts[first].size()) left -= texts[first++].size();
        if (first < texts.size()) texts[first].remove_prefix(left);
    }
}

void Output::WriteAll(std::string_view text) { WriteAll(std::vector<std::string_view>{text}); }

void Output::AppendAll(const std::vector<std::string_view>& texts)
{
    std::size_t total = 0;
    for (const std::string_view text : texts) total += text.size();
    if (total < kCapacity) {
        for (const std::string_view text : texts) Append(text);
        return;
    }
    if (!Flush()) return;
    WriteAll(texts);
}

void Output::Append(std::string_view text)
{
    if (error_ != 0) return;
    if (buffer_.size() + text.size() <= kCapacity) {
        buffer_ += text;
        return;
    }
    Flush();
    if (text.size() >= kCapacity) WriteAll(text);  // too big to be worth a copy
    else buffer_ += text;
}

void Output::AppendShown(std::string_view text, bool escape)
{
    if (!escape) {
        Append(text);
        return;
    }
    // Each slice grows at most four times when escaped. A slice does not
    // end inside a UTF-8 character, which would then be read as single
    // bytes and partly escaped.
    constexpr std::size_t kSlice = kCapacity / 4;
    while (!text.empty() && error_ == 0) {
        std::size_t cut = std::min(kSlice, text.size());
        if (cut < text.size()) {
            std::size_t back = cut;
            while (back + 3 > cut && back > 0 && (static_cast<unsigned char>(text[back]) & 0xC0) == 0x80) --back;
            if ((static_cast<unsigned char>(text[back]) & 0xC0) != 0x80 && back > 0) cut = back;
        }
        const std::string_view slice = text.substr(0, cut);
        text.remove_prefix(slice.size());
        if (buffer_.size() + 4 * slice.size() > kCapacity) Flush();
        ::AppendShown(buffer_, slice, true);
    }
}

bool Output::Flush()
{
    if (error_ == 0 && !buffer_.empty()) WriteAll(buffer_);
    buffer_.clear();
    return error_ == 0;
}

bool Output::Close()
{
    Flush();
    if (!CloseDescriptor(fd_) && error_ == 0) error_ = errno;
    return error_ == 0;
}

void WriteMessage(std::string_view text)
{
    Output error(2);
    error.Append(text);
    error.Flush();
}

void ReportWriteError(int error)
{
    std::fprintf(stderr, "conversor-cli: write error: %s\n", std::strerror(error));
}
