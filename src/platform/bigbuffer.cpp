#include "platform/bigbuffer.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <new>
#include <utility>

namespace {

size_t RoundUp(size_t size, size_t unit)
{
    return (size + unit - 1) / unit * unit;
}

// Maps `size` bytes (a whole number of pages) starting on an `alignment`
// boundary: a larger area is mapped and the parts before and after the
// aligned block are given back.
// A block without alignment is mapped populated: the kernel maps every page
// in this one call instead of taking a fault for each on first use.
uint8_t* MapAligned(size_t size, size_t alignment)
{
    const size_t extra = alignment > static_cast<size_t>(::sysconf(_SC_PAGESIZE)) ? alignment : 0;
    const int populate = extra == 0 ? MAP_POPULATE : 0;
    void* area = ::mmap(nullptr, size + extra, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | populate, -1, 0);
    if (area == MAP_FAILED)
        throw std::bad_alloc();
    uint8_t* start = static_cast<uint8_t*>(area);
    if (extra == 0)
        return start;
    uint8_t* aligned = reinterpret_cast<uint8_t*>(RoundUp(reinterpret_cast<uintptr_t>(start), alignment));
    if (aligned > start)
        ::munmap(start, static_cast<size_t>(aligned - start));
    const size_t after = static_cast<size_t>(start + size + extra - (aligned + size));
    if (after > 0)
        ::munmap(aligned + size, after);
    return aligned;
}

} // namespace

void AdviseHugePages(void* area, size_t size)
{
#ifdef MADV_HUGEPAGE
    // Only whole huge pages inside the range can become huge pages.
    const uintptr_t begin = RoundUp(reinterpret_cast<uintptr_t>(area), HugePageSize);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(area) + size) / HugePageSize * HugePageSize;
    if (begin < end)
        (void)::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)area;
    (void)size;
#endif
}

void TBigBuffer::AssignZeros(size_t size)
{
    if (size <= Mapped) {
        if (size > 0)  // an empty block may have no memory at all
            std::memset(Bytes, 0, size);
        Length = size;
        return;
    }
    Release();
    const bool huge = size >= HugePageSize / 4;
    const size_t mapped = RoundUp(size, huge ? HugePageSize : static_cast<size_t>(::sysconf(_SC_PAGESIZE)));
    Bytes = MapAligned(mapped, huge ? HugePageSize : 0);
    Mapped = mapped;
    Length = size;
    if (huge)
        AdviseHugePages(Bytes, Mapped);
}

void TBigBuffer::Release()
{
    if (Bytes)
        ::munmap(Bytes, Mapped);
    Bytes = nullptr;
    Length = 0;
    Mapped = 0;
}

TBigBuffer::TBigBuffer(const TBigBuffer& other)
{
    *this = other;
}

TBigBuffer::TBigBuffer(TBigBuffer&& other) noexcept
{
    *this = std::move(other);
}

TBigBuffer& TBigBuffer::operator=(const TBigBuffer& other)
{
    if (this != &other) {
        AssignZeros(other.Length);
        if (Length > 0)
            std::memcpy(Bytes, other.Bytes, Length);
    }
    return *this;
}

TBigBuffer& TBigBuffer::operator=(TBigBuffer&& other) noexcept
{
    if (this != &other) {
        Release();
        Bytes = std::exchange(other.Bytes, nullptr);
        Length = std::exchange(other.Length, 0);
        Mapped = std::exchange(other.Mapped, 0);
    }
    return *this;
}
