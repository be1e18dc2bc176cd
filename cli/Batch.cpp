// Batch mode.
//
// Input is read in large blocks and converted in rounds of whole lines. A
// round is cut into pieces that the worker threads (each with its own
// floating-point state and working values) take in turn; the pieces'
// outputs are then written in input order, so the output is the same
// whatever the number of threads. A round ends early, and its output is
// written, whenever the next read would wait: a program that writes one
// line and waits for the answer gets it at once.
#include "cli/Batch.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cinttypes>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <new>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "cli/Output.h"
#include "cli/System.h"

namespace {

// The last line end among the first `count` bytes of `data`, or null:
// glibc's memrchr where there is one.
const char* LastNewline(const char* data, std::size_t count)
{
#ifdef __GLIBC__
    return static_cast<const char*>(::memrchr(data, '\n', count));
#else
    const std::size_t at = std::string_view(data, count).rfind('\n');
    return at == std::string_view::npos ? nullptr : data + at;
#endif
}

}  // namespace

namespace {

constexpr std::size_t kRoundBytes = 1 << 18;     // whole lines per round, at most about
constexpr std::size_t kTerminalRound = 1 << 14;  // at most, bar a longer line, when shown on a terminal
constexpr std::size_t kFirstCapacity = 1 << 20;  // of the input buffer
constexpr std::size_t kReadBytes = 1 << 19;      // at most, per read: half the first capacity
constexpr std::size_t kMinPiece = 1 << 13;       // smaller pieces are not worth a thread
constexpr std::size_t kPiecesPerJob = 32;        // small, so that threads finish together
constexpr std::size_t kInlineQuote = 4096;       // longer quoted texts are written from the input

// A quoted text left in the input and written from there: a huge invalid
// line is never copied.
struct Quote {
    std::size_t at;  // where in the piece's text it goes
    std::string_view text;
};

// A run of whole lines converted by one thread, and what it gives. Each
// piece has cache lines of its own: two threads appending to neighbouring
// pieces would otherwise pass a shared line back and forth at every line.
struct alignas(64) Piece {
    std::string_view input;
    std::string text;
    std::vector<Quote> quotes;
    std::uint64_t lines = 0;  // converted
    bool anyFailed = false;
    bool outOfMemory = false;  // at line `lines` + 1 of the piece

    void Reset(std::string_view newInput)
    {
        input = newInput;
        text.clear();
        quotes.clear();
        lines = 0;
        anyFailed = outOfMemory = false;
    }
};

// The fixed parts of the output of a failed line.
struct Texts {
    explicit Texts(bool escapeControls) : escape(escapeControls)
    {
        // The message ends with the closing, so the error box's full stop
        // is the one it gives the closing alone.
        closing = conversor::ErrorBoxText(std::string(conversor::kNotANumberClosing)) + '\n';
        for (const auto f : {conversor::Failure::InvalidOperation, conversor::Failure::ZeroDivide,
                             conversor::Failure::Overflow})
            fault[static_cast<int>(f)] = "error\t" + conversor::ErrorBoxText(conversor::FaultMessage(f)) + '\n';
    }
    bool escape;
    std::string closing;
    std::string fault[6];  // by Failure
};

// What one thread converts with, on cache lines of its own too.
struct alignas(64) Converter {
    std::unique_ptr<conversor::AnyBatch> batch;
    std::string first, second;
};

void ConvertLine(Converter& converter, Direction direction, std::string_view line, const Texts& texts,
                 Piece& piece)
{
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::size_t tab = line.find('\t');
    const std::string_view a = line.substr(0, tab);
    const std::string_view b = tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1);
    const conversor::Failure failure = direction == Direction::ToPolar
                                           ? converter.batch->RectangularToPolar(a, b, converter.first, converter.second)
                                           : converter.batch->PolarToRectangular(a, b, converter.first, converter.second);
    std::string& text = piece.text;
    switch (failure) {
    case conversor::Failure::None:
        text += converter.first;
        text += '\t';
        text += converter.second;
        text += '\n';
        return;
    case conversor::Failure::FirstText:
    case conversor::Failure::SecondText: {
        const std::string_view quoted = failure == conversor::Failure::FirstText ? a : b;
        text += "error\t";
        text += conversor::kNotANumberOpening;
        if (quoted.size() > kInlineQuote) piece.quotes.push_back({text.size(), quoted});
        else AppendShown(text, quoted, texts.escape);
        text += texts.closing;
        break;
    }
    default: text += texts.fault[static_cast<int>(failure)]; break;
    }
    piece.anyFailed = true;
}

void ConvertPiece(Converter& converter, Direction direction, const Texts& texts, Piece& piece)
{
    std::string_view rest = piece.input;
    std::size_t lineStart = 0;
    try {
        while (!rest.empty()) {
            const std::size_t newline = rest.find('\n');
            const std::string_view line = rest.substr(0, newline);
            rest.remove_prefix(newline == std::string_view::npos ? rest.size() : newline + 1);
            lineStart = piece.text.size();
            ConvertLine(converter, direction, line, texts, piece);
            ++piece.lines;
        }
    } catch (const std::bad_alloc&) {
        // Keep the output of the lines before; the caller reports this one.
        piece.text.resize(lineStart);
        while (!piece.quotes.empty() && piece.quotes.back().at > lineStart) piece.quotes.pop_back();
        piece.outOfMemory = true;
    }
}

// The worker threads and the round they share. The calling thread takes
// part in every round; the others wait in between for the next round's
// number. They meet through a mutex and condition variables rather than
// std::barrier, whose meeting of two threads hangs under Wine (a Windows
// build), and a round is long enough that the meeting costs nothing.
class Workers {
public:
    Workers(const conversor::Engine& engine, Direction direction, unsigned jobs, const Texts& texts)
        : engine_(engine), direction_(direction), texts_(texts)
    {
        own_.batch = engine.NewBatch();
        try {
            while (threads_.size() + 1 < jobs) threads_.emplace_back(&Workers::Loop, this);
        } catch (const std::system_error&) {
            // Fewer threads than asked for: send off those that started and
            // convert on this one alone.
            Stop();
        }
    }
    ~Workers() { Stop(); }
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    // Converts the pieces. When other threads take part, `alongside` is
    // called on this one once they have started, before it joins them.
    void Run(std::vector<Piece>& pieces, const std::function<void()>& alongside)
    {
        pieces_ = &pieces;
        next_.store(0, std::memory_order_relaxed);
        if (pieces.size() == 1 || threads_.empty()) {
            Take(own_);
            return;
        }
        {
            const std::lock_guard lock(mutex_);
            ++round_;
            finished_ = 0;
        }
        start_.notify_all();
        alongside();
        Take(own_);
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return finished_ == threads_.size(); });
    }

private:
    void Stop()
    {
        if (threads_.empty()) return;
        {
            const std::lock_guard lock(mutex_);
            stop_ = true;
        }
        start_.notify_all();
        for (std::thread& t : threads_) t.join();
        threads_.clear();
    }
    void Loop()
    {
        Converter converter;
        try {
            converter.batch = engine_.NewBatch();
        } catch (const std::bad_alloc&) {
        }
        std::uint64_t seen = 0;  // the last round taken part in
        for (;;) {
            {
                std::unique_lock lock(mutex_);
                start_.wait(lock, [&] { return stop_ || round_ != seen; });
                if (stop_) return;
                seen = round_;
            }
            if (converter.batch) Take(converter);
            bool last;
            {
                const std::lock_guard lock(mutex_);
                last = ++finished_ == threads_.size();
            }
            if (last) done_.notify_one();
        }
    }
    void Take(Converter& converter)
    {
        std::vector<Piece>& pieces = *pieces_;
        for (std::size_t i; (i = next_.fetch_add(1, std::memory_order_relaxed)) < pieces.size();)
            ConvertPiece(converter, direction_, texts_, pieces[i]);
    }

    const conversor::Engine& engine_;
    const Direction direction_;
    const Texts& texts_;
    Converter own_;
    std::vector<std::thread> threads_;
    std::vector<Piece>* pieces_ = nullptr;
    std::atomic<std::size_t> next_{0};
    std::mutex mutex_;
    std::condition_variable start_, done_;
    // Under mutex_:
    std::uint64_t round_ = 0;  // the number of the round under way, or the last
    std::size_t finished_ = 0;  // other threads done with it
    bool stop_ = false;
};

// The bytes read and not yet converted, in one block that grows to hold
// the longest line. What is converted is let go by moving the start past
// it: a terminal is answered line by line, and moving the rest of the block
// down after every line cost more than converting it. The bytes left are
// moved down only when the block has no room past them. realloc moves a
// large block by remapping its pages.
class InputBuffer {
public:
    ~InputBuffer() { std::free(block_); }
    char* Data() { return block_ + start_; }
    std::size_t Filled() const { return end_ - start_; }
    bool HasRoom() const { return end_ < capacity_; }
    // Room for the next read past what is there: false when memory ran out.
    bool MakeRoom()
    {
        if (HasRoom()) return true;
        if (start_ != 0) {
            std::memmove(block_, block_ + start_, end_ - start_);
            end_ -= start_;
            start_ = 0;
            return true;
        }
        const std::size_t capacity = capacity_ == 0 ? kFirstCapacity : capacity_ * 2;
        char* block = static_cast<char*>(std::realloc(block_, capacity));
        if (block == nullptr) return false;
        block_ = block;
        capacity_ = capacity;
        return true;
    }
    // One read into the room past what is there, at most kReadBytes: bytes
    // read, 0 at the end, -1 with errno. It writes only past what was
    // filled, so it may run while other threads convert lines already
    // there.
    long Read()
    {
        const long got = ReadSome(0, block_ + end_, std::min(capacity_ - end_, kReadBytes));
        if (got > 0) end_ += static_cast<std::size_t>(got);
        return got;
    }
    void Consume(std::size_t bytes)
    {
        start_ += bytes;
        if (start_ == end_) start_ = end_ = 0;
    }

private:
    char* block_ = nullptr;
    std::size_t capacity_ = 0;
    std::size_t start_ = 0, end_ = 0;  // [start_, end_) is still to convert
};

// Cuts [0, size) of `data` into pieces at line ends.
void CutIntoPieces(std::string_view data, unsigned jobs, std::vector<Piece>& pieces)
{
    const std::size_t count = std::clamp<std::size_t>(data.size() / kMinPiece, 1, jobs * kPiecesPerJob);
    pieces.resize(count);
    std::size_t begin = 0, used = 0;
    for (std::size_t i = 1; i <= count && begin < data.size(); ++i) {
        std::size_t end = data.size();
        if (i < count) {
            const std::size_t newline = data.find('\n', std::max(begin, data.size() * i / count));
            if (newline != std::string_view::npos) end = newline + 1;
        }
        pieces[used++].Reset(data.substr(begin, end - begin));
        begin = end;
    }
    pieces.resize(used);
}

// What the first bytes of the input say of its encoding. Notepad starts
// UTF-8 with a byte-order mark, which belongs to no line; further on, such
// a mark is a character of its line (files joined), and no number. UTF-16,
// which Windows PowerShell 5's > writes, is refused before any answer: read
// as bytes, every line would be an error quoting NUL bytes.
enum class Start { Unknown, Plain, Utf8Mark, Utf16LE, Utf16BE };

// `head`: the first bytes; `whole`: nothing follows them.
Start InputStart(std::string_view head, bool whole)
{
    static constexpr std::pair<std::string_view, Start> kMarks[] = {
        {"\xEF\xBB\xBF", Start::Utf8Mark}, {"\xFF\xFE", Start::Utf16LE}, {"\xFE\xFF", Start::Utf16BE}};
    for (const auto& [mark, start] : kMarks) {
        if (head.starts_with(mark)) return start;
        if (!whole && mark.starts_with(head)) return Start::Unknown;  // the start of a mark, so far
    }
    return Start::Plain;
}

class Batch {
public:
    Batch(const conversor::Engine& engine, Direction direction, unsigned jobs)
        : terminal_(IsTerminal(1)), texts_(terminal_), jobs_(jobs),
          workers_(engine, direction, jobs_, texts_)
    {
    }

    int Run()
    {
        try {
            return Loop();
        } catch (const std::bad_alloc&) {
            return OutOfMemory(lines_ + 1);
        }
    }

private:
    int Loop()
    {
        std::size_t scanned = 0;   // [0, scanned) has been searched for line ends
        std::size_t complete = 0;  // [0, complete) holds whole lines
        if (!input_.MakeRoom()) return OutOfMemory(1);
        for (;;) {
            if (readError_ != 0) return ReadError(readError_);
            const std::size_t filled = input_.Filled();
            // Until the start is told, no line is complete (a mark holds no
            // line end), so nothing waits for an answer meanwhile.
            if (!startTold_) {
                switch (InputStart(std::string_view(input_.Data(), filled), atEnd_)) {
                case Start::Unknown: break;
                case Start::Plain: startTold_ = true; break;
                case Start::Utf8Mark:
                    input_.Consume(3);
                    startTold_ = true;
                    scanned = 0;
                    continue;
                case Start::Utf16LE: return Utf16Input("LE", "FF FE");
                case Start::Utf16BE: return Utf16Input("BE", "FE FF");
                }
            }
            // Each byte is searched once.
            if (scanned < filled) {
                const void* newline = LastNewline(input_.Data() + scanned, filled - scanned);
                if (newline != nullptr) complete = static_cast<const char*>(newline) - input_.Data() + 1;
                scanned = filled;
            }
            const bool convert = atEnd_ || (complete > 0 && (!input_.HasRoom() || complete >= roundBytes_));
            const bool stalled = !convert && !ReadWouldNotWait(0);
            if (convert || (complete > 0 && stalled)) {
                const bool last = atEnd_;
                const std::size_t end = last ? filled : RoundEnd(complete);
                if (end > 0 && !ConvertRound(std::string_view(input_.Data(), end))) return 2;
                input_.Consume(end);
                complete = last ? 0 : complete - end;
                // What was read during the round is still to be searched.
                scanned = filled - end;
                if (terminal_ && !output_.Flush()) return WriteError();
                if (last) break;
                continue;
            }
            if (stalled && !output_.Flush()) return WriteError();
            if (!input_.MakeRoom()) return OutOfMemory(lines_ + 1);
            const long got = input_.Read();
            if (got == 0) atEnd_ = true;
            if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) WaitUntilReadable(0);  // left non-blocking
            else if (got < 0 && errno != EINTR) return ReadError(errno);
        }
        if (!output_.Close()) return WriteError();
        return anyFailed_ ? 1 : 0;
    }

    // Where a round of the `complete` bytes of whole lines ends. On a
    // terminal, answers are shown a screenful or so at a time as they come
    // (a write for every line cost ten times the conversion), and a round
    // ends at the last line end within kTerminalRound bytes.
    std::size_t RoundEnd(std::size_t complete)
    {
        if (!terminal_ || complete <= kTerminalRound) return complete;
        const char* data = input_.Data();
        const void* newline = LastNewline(data, kTerminalRound);
        if (newline == nullptr) newline = std::memchr(data + kTerminalRound, '\n', complete - kTerminalRound);
        return static_cast<const char*>(newline) - data + 1;
    }

    // Converts whole lines and writes their output; false after an error,
    // which has been reported.
    bool ConvertRound(std::string_view lines)
    {
        CutIntoPieces(lines, jobs_, pieces_);
        workers_.Run(pieces_, [this] { ReadAhead(); });
        // Usually no piece quotes a long text from the input, and the
        // pieces' texts go out as they are, in one gathering write.
        pendingTexts_.clear();
        for (const Piece& piece : pieces_) {
            if (!piece.quotes.empty()) {
                output_.AppendAll(pendingTexts_);
                pendingTexts_.clear();
            }
            std::size_t at = 0;
            for (const Quote& quote : piece.quotes) {
                output_.Append(std::string_view(piece.text).substr(at, quote.at - at));
                output_.AppendShown(quote.text, texts_.escape);
                at = quote.at;
            }
            pendingTexts_.push_back(std::string_view(piece.text).substr(at));
            anyFailed_ |= piece.anyFailed;
            if (piece.outOfMemory) {
                output_.AppendAll(pendingTexts_);
                OutOfMemory(lines_ + piece.lines + 1);
                return false;
            }
            lines_ += piece.lines;
        }
        output_.AppendAll(pendingTexts_);
        if (output_.Failed()) {
            WriteError();
            return false;
        }
        return true;
    }

    // While the other threads convert a round, this one reads the next
    // input into the room past it, when a read would not wait: reading
    // then costs the round nothing. An error waits for the round's answers.
    void ReadAhead()
    {
        if (atEnd_ || readError_ != 0 || !input_.HasRoom() || !ReadWouldNotWait(0)) return;
        const long got = input_.Read();
        if (got == 0) atEnd_ = true;
        else if (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) readError_ = errno;
    }

    // The answers to the lines before it are written first, whichever way
    // memory ran out: converted while the input kept coming (nothing has
    // waited for a read to flush them), they would be lost.
    int OutOfMemory(std::uint64_t line)
    {
        output_.Flush();
        std::fprintf(stderr, "conversor-cli: line %" PRIu64 ": out of memory\n", line);
        return 2;
    }
    int WriteError()
    {
        ReportWriteError(output_.Error());
        return 2;
    }
    int Utf16Input(const char* order, const char* mark)
    {
        std::fprintf(stderr,
                     "conversor-cli: standard input is UTF-16%s (it starts with the bytes %s); give it as UTF-8 or "
                     "ASCII\n",
                     order, mark);
        return 2;
    }
    int ReadError(int error)
    {
        output_.Flush();
        std::fprintf(stderr, "conversor-cli: read error: %s\n", std::strerror(error));
        return 2;
    }

    const bool terminal_;
    const std::size_t roundBytes_ = terminal_ ? kTerminalRound : kRoundBytes;  // at least, when input keeps coming
    const Texts texts_;
    const unsigned jobs_;
    Workers workers_;
    InputBuffer input_;
    Output output_{1};
    std::vector<Piece> pieces_;
    std::vector<std::string_view> pendingTexts_;  // of the round, not yet written
    std::uint64_t lines_ = 0;  // converted so far
    bool anyFailed_ = false;
    bool atEnd_ = false;  // the end of input has been read
    bool startTold_ = false;  // the first bytes have been looked at for a byte-order mark
    int readError_ = 0;   // met while reading ahead, reported after the round
};

}  // namespace

int RunBatch(const conversor::Engine& engine, Direction direction, unsigned jobs)
{
    try {
        Batch batch(engine, direction, jobs);
        return batch.Run();
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "conversor-cli: out of memory\n");
        return 2;
    }
}
