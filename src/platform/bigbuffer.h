#pragma once
// Large zero-filled memory that the kernel may back with 2 MiB pages. A fresh
// process pays a page fault for every 4 KiB page it first touches; a picture's
// surface, the quad store and the PNG encoder's tables would otherwise cost a
// few hundred of them per render. Where huge pages are not available the
// advice is ignored and the memory is ordinary pages, zero-filled all the same.
#include <cstddef>
#include <cstdint>

// The size and alignment of one huge page on the machines we run on.
constexpr size_t HugePageSize = size_t{2} << 20;

// Asks the kernel to back [area, area + size) with huge pages when it can.
// Parts of the range that are not whole huge pages keep ordinary pages; any
// refusal is silent, since the memory works the same either way.
void AdviseHugePages(void* area, size_t size);

// An owned, zero-filled block of bytes. Blocks of at least a quarter of a
// huge page start on a huge-page boundary and carry the advice; smaller ones
// are ordinary pages, all mapped when the block is made (a huge page for them
// would add more to the process's memory than it saves in faults). Copies
// copy the bytes.
class TBigBuffer {
public:
    TBigBuffer() = default;
    explicit TBigBuffer(size_t size) { AssignZeros(size); }
    TBigBuffer(const TBigBuffer& other);
    TBigBuffer(TBigBuffer&& other) noexcept;
    TBigBuffer& operator=(const TBigBuffer& other);
    TBigBuffer& operator=(TBigBuffer&& other) noexcept;
    ~TBigBuffer() { Release(); }

    // Makes the block `size` bytes long, every byte 0. Memory already mapped
    // is reused when it is large enough; fresh memory is zero already and is
    // not written.
    void AssignZeros(size_t size);

    uint8_t* Data() { return Bytes; }
    const uint8_t* Data() const { return Bytes; }
    size_t Size() const { return Length; }

private:
    void Release();

    uint8_t* Bytes = nullptr;
    size_t Length = 0;
    size_t Mapped = 0;  // bytes mapped at Bytes, a whole number of pages
};
