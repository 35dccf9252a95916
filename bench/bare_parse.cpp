// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick of the reader: the least a program on one thread has to do to get the numbers of
// a log out of a file in the page cache. The file is mapped, each line found with memchr, the
// time stamp's fields and each value's digits accumulated by hand, the values stored as floats
// into one vector per channel. No cell splitting, no checks beyond what the loop needs to find
// the digits, no statistics: what it prints (lines, a sum of the values) only keeps the compiler
// from leaving the work out.
//
//     bare_parse FILE
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{

constexpr int kChannels = 4;
constexpr double kPow10[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};

inline unsigned Digit(char c) { return static_cast<unsigned>(c - '0'); }

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: bare_parse FILE\n");
        return 64;
    }
    const int fd = open(argv[1], O_RDONLY);
    struct stat st;
    if (fd < 0 || fstat(fd, &st) != 0)
    {
        std::perror(argv[1]);
        return 1;
    }
    const auto size = static_cast<size_t>(st.st_size);
    void* map = mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (map == MAP_FAILED)
    {
        std::perror("mmap");
        return 1;
    }
    const char* p = static_cast<const char*>(map);
    const char* const end = p + size;

    std::vector<double> times;
    std::vector<float> values[kChannels];
    const size_t estimate = size / 40;
    times.reserve(estimate);
    for (auto& v : values)
        v.reserve(estimate);

    // The header.
    const char* nl = static_cast<const char*>(std::memchr(p, '\n', size));
    p = nl ? nl + 1 : end;
    while (p < end)
    {
        nl = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
        const char* const lineEnd = nl ? nl : end;
        // dd.mm.yyyy hh:nn:ss,zzz;v;v;v;v;... (a tenth of a second is what the time stamp holds)
        if (lineEnd - p > 24 && Digit(p[0]) < 10)
        {
            const unsigned day = Digit(p[0]) * 10 + Digit(p[1]);
            const unsigned month = Digit(p[3]) * 10 + Digit(p[4]);
            const unsigned year =
                Digit(p[6]) * 1000 + Digit(p[7]) * 100 + Digit(p[8]) * 10 + Digit(p[9]);
            const unsigned ms = ((Digit(p[11]) * 10 + Digit(p[12])) * 3600 +
                                 (Digit(p[14]) * 10 + Digit(p[15])) * 60 +
                                 Digit(p[17]) * 10 + Digit(p[18])) *
                                    1000 +
                                Digit(p[20]) * 100;
            times.push_back((year * 372 + month * 31 + day) + ms / 86400000.0);
            const char* q = p + 21;
            while (Digit(*q) < 10)
                ++q;
            ++q;
            for (int c = 0; c < kChannels && q < lineEnd; ++c)
            {
                uint64_t mantissa = 0;
                int decimals = -1;
                for (; q < lineEnd && *q != ';'; ++q)
                {
                    if (Digit(*q) < 10)
                    {
                        mantissa = mantissa * 10 + Digit(*q);
                        decimals += decimals >= 0;
                    }
                    else
                        decimals = 0;
                }
                ++q;
                values[c].push_back(static_cast<float>(
                    static_cast<double>(mantissa) / kPow10[decimals > 0 ? decimals : 0]));
            }
        }
        p = lineEnd + 1;
    }

    double sum = 0;
    for (const auto& v : values)
        for (const float x : v)
            sum += x;
    std::printf("%zu lines, sum %.6g\n", times.size(), sum);
    munmap(map, size);
    close(fd);
    return 0;
}
