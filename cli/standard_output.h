#pragma once
// Writing to standard output without the C library's buffer, so that every failed write is
// known at once (a full disk, a closed stream), for both command-line programs.

#include <cerrno>
#include <cstddef>
#include <string_view>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

// Writes all of `text` to standard output; 0, or the error that stopped it (ENOSPC for a
// write that took nothing).
inline int WriteStandardOutput(std::string_view text)
{
    for (size_t written = 0; written < text.size();) {
#ifdef _WIN32
        const int n = _write(1, text.data() + written, unsigned(text.size() - written));
#else
        const ssize_t n = write(1, text.data() + written, text.size() - written);
#endif
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n == 0 ? ENOSPC : errno;
        written += size_t(n);
    }
    return 0;
}
