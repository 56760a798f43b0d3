#include "core/AlocadorGrande.h"

#ifdef __linux__
#include <sys/mman.h>
#endif

#include <cstdint>

namespace AlocadorGrandeDetalhe {

namespace {

constexpr std::size_t PaginaGrande = std::size_t(2) << 20;

std::size_t arredonda(std::size_t bytes) { return (bytes + PaginaGrande - 1) & ~(PaginaGrande - 1); }

} // namespace

#ifdef __linux__

void* reserva(std::size_t bytes)
{
    const std::size_t tamanho = arredonda(bytes);
    // One huge page more, so that the block can start on a boundary of one;
    // what lies outside it goes back at once.
    const std::size_t pedido = tamanho + PaginaGrande;
    void* m = mmap(nullptr, pedido, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m == MAP_FAILED)
        throw std::bad_alloc();
    const auto inicio = reinterpret_cast<std::uintptr_t>(m);
    const std::uintptr_t alinhado = (inicio + PaginaGrande - 1) & ~std::uintptr_t(PaginaGrande - 1);
    if (alinhado > inicio)
        munmap(m, alinhado - inicio);
    const std::size_t depois = inicio + pedido - (alinhado + tamanho);
    if (depois > 0)
        munmap(reinterpret_cast<void*>(alinhado + tamanho), depois);
    void* p = reinterpret_cast<void*>(alinhado);
    // Refused (a kernel without them, or with them off): ordinary pages.
    madvise(p, tamanho, MADV_HUGEPAGE);
    return p;
}

void liberta(void* p, std::size_t bytes) noexcept { munmap(p, arredonda(bytes)); }

#else

void* reserva(std::size_t bytes) { return ::operator new(bytes); }

void liberta(void* p, std::size_t) noexcept { ::operator delete(p); }

#endif

} // namespace AlocadorGrandeDetalhe
