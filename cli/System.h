// What conversor-cli asks of the operating system beyond standard C++: the
// descriptors it reads and writes, waiting on them, terminals, processors;
// and what --help says of the platform.
// Everything POSIX is behind these calls, in SystemPosix.cpp, so that a
// port to another system replaces that one file.
#pragma once

#include <cstddef>
#include <string_view>

// True when `fd` is a terminal.
bool IsTerminal(int fd);

// One read(2) into `into`: the bytes read, 0 at the end of the input, or -1
// with errno set (EAGAIN when the descriptor is non-blocking and empty).
long ReadSome(int fd, char* into, std::size_t most);

// True when a read of `fd` would not wait: data, the end of the input, or
// an error to see.
bool ReadWouldNotWait(int fd);

// Wait until `fd` can be read, or written, without EAGAIN, for a
// descriptor left non-blocking by whoever gave it to us. They return early
// on a signal or an error, which the next read or write then reports.
void WaitUntilReadable(int fd);
void WaitUntilWritable(int fd);

// The most texts WriteSome takes at once.
constexpr std::size_t kMostTextsPerWrite = 1024;

// One gathering write of `count` texts (at most kMostTextsPerWrite): the
// bytes written, or -1 with errno set.
long WriteSome(int fd, const std::string_view* texts, std::size_t count);

// Closes `fd`: false with errno set, as a close can report a failed write
// that the writes did not.
bool CloseDescriptor(int fd);

// Where the decimal separator comes from when --separator is not given,
// in --help's words: the end of that option's entry, after "E or e".
std::string_view SeparatorDefaultHelp();

// The processors this process may run on (at least 1).
unsigned AvailableCores();
