#pragma once

#include <cstddef>
#include <memory>
#include <new>

// An allocator for the rows of a long listing. A block of several megabytes
// is asked of the system in huge pages where it gives them (Linux, its
// transparent huge pages on request): filling it then costs one page fault
// every two megabytes, not one every four kilobytes. As a year's rows grow,
// those faults were a good part of their cost beyond reading them. A smaller
// block, or one the system will not back so, is an ordinary one.
//
// A large block given back is kept for the next one asked (a few, up to
// Guardado bytes in all), as malloc keeps its heap: a listing made again, as
// a window's search is, finds its pages there, not to be faulted in and
// cleared by the system once more.
namespace AlocadorGrandeDetalhe {

// Blocks from this size up go to the system in huge pages.
inline constexpr std::size_t Limiar = std::size_t(4) << 20;
// What is kept of the blocks given back, at most.
inline constexpr std::size_t Guardado = std::size_t(64) << 20;

void* reserva(std::size_t bytes);
void liberta(void* p, std::size_t bytes) noexcept;
// The bytes kept now for the next blocks.
std::size_t guardados() noexcept;

} // namespace AlocadorGrandeDetalhe

template <class T>
class AlocadorGrande {
public:
    using value_type = T;

    AlocadorGrande() noexcept = default;
    template <class U>
    AlocadorGrande(const AlocadorGrande<U>&) noexcept
    {
    }

    T* allocate(std::size_t n)
    {
        if (n > std::size_t(-1) / sizeof(T))
            throw std::bad_array_new_length();
        const std::size_t bytes = n * sizeof(T);
        if (bytes < AlocadorGrandeDetalhe::Limiar)
            return std::allocator<T>().allocate(n);
        return static_cast<T*>(AlocadorGrandeDetalhe::reserva(bytes));
    }

    void deallocate(T* p, std::size_t n) noexcept
    {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < AlocadorGrandeDetalhe::Limiar)
            std::allocator<T>().deallocate(p, n);
        else
            AlocadorGrandeDetalhe::liberta(p, bytes);
    }

    template <class U>
    bool operator==(const AlocadorGrande<U>&) const noexcept
    {
        return true;
    }
};
