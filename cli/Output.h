// Standard output as conversor-cli writes it: buffered for throughput,
// every failed write noticed, and quoted texts made safe for a terminal.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Appends `text` to `out`; with `escape`, each control character (C0, DEL
// and C1, the last as a single byte or encoded in UTF-8) is written as
// \xHH, byte by byte, so that a terminal shows it instead of obeying it.
void AppendShown(std::string& out, std::string_view text, bool escape);

// Writes to a file descriptor through a buffer. The first failed write is
// remembered (errno in Error()) and everything after it is dropped, so the
// caller can stop at its next check.
class Output {
public:
    explicit Output(int fd);
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    void Append(std::string_view text);
    // Appends the texts in order, as Append would one by one; large ones go
    // out in one gathering write each time, never copied.
    void AppendAll(const std::vector<std::string_view>& texts);
    // A quoted text, escaped when `escape` is set; a long one goes out in
    // slices, never copied whole.
    void AppendShown(std::string_view text, bool escape);
    // Writes out what is buffered; false once a write has failed.
    bool Flush();
    // Flushes and closes the descriptor: a close can report a failure that
    // the writes did not.
    bool Close();
    bool Failed() const { return error_ != 0; }
    int Error() const { return error_; }

private:
    void WriteAll(std::string_view text);
    void WriteAll(std::vector<std::string_view> texts);

    static constexpr std::size_t kCapacity = 1 << 16;
    int fd_;
    int error_ = 0;
    std::string buffer_;
};

// A message on standard error, written whole through WriteSome: a Windows
// console then shows a quoted operand's UTF-8 as its characters, whatever
// the console's code page (fprintf would hand it the bytes). A failure to
// write it is ignored, as it is for fprintf.
void WriteMessage(std::string_view text);

// "conversor-cli: write error: <reason>" on standard error.
void ReportWriteError(int error);
