#pragma once

// The program's heap, laid out for a fast start with a large book.

#include <cstddef>

namespace norvalle::programHeap {

// How far past its use the main heap reaches once reserved: the main thread's first
// screens with 10,000 things use about 65 MB of it.
inline constexpr std::size_t reservedBytes = std::size_t{256} << 20;

// Reserves the main thread's heap ahead of its use, in huge pages where the system
// offers them on request, and keeps it: the first frame with a large book otherwise
// spends a third of its time taking the fresh pages it fills one 4 KiB page at a
// time. Reserved address space costs no memory until it is written. Called first in
// main, before other threads start; does nothing where the C library is not glibc.
void reserve();

// Advises for huge pages the heap of the calling thread's own malloc arena, from the
// thread's first allocation on, its first huge page included (Linux 6.1 on): for the
// threads that fill a large state, one or two at a time, since taking that first page
// waits on the other threads' changes to the mappings. Nothing for the main heap,
// which reserve advised, nor before reserve.
void adviseOwnHeap();

// Takes the next fresh pages of the main heap past its used part ahead of their first
// use, up to `limit` bytes past that part in all: a thread that fills the heap
// afterwards finds them taken rather than taking them one fault at a time. One step
// takes a huge page's worth; false once the limit is reached, before reserve, or where
// the system cannot take pages ahead. For the main thread's idle moments.
bool takePagesAhead(std::size_t limit);

// Gives back the pages that freed blocks hold in every thread's heap, keeping the
// reserved part of the main heap.
void releaseFreedPages();

} // namespace norvalle::programHeap
