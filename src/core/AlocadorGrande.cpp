#include "core/AlocadorGrande.h"

#ifdef __linux__
#include <sys/mman.h>
#endif

#include <algorithm>
#include <array>
#include <cstdint>
#include <mutex>

namespace AlocadorGrandeDetalhe {

#ifdef __linux__

namespace {

constexpr std::size_t PaginaGrande = std::size_t(2) << 20;

std::size_t arredonda(std::size_t bytes) { return (bytes + PaginaGrande - 1) & ~(PaginaGrande - 1); }

// The blocks given back and kept, each a whole number of huge pages from a
// boundary of one; the most recent last.
class Guardados {
public:
    // A kept block of `tamanho` bytes or more, cut to `tamanho` (the rest
    // goes back to the system); null when none is that large.
    void* tira(std::size_t tamanho) noexcept
    {
        const std::lock_guard<std::mutex> l(trinco_);
        Bloco* melhor = nullptr;
        for (Bloco* b = blocos_.data(); b != blocos_.data() + n_; ++b)
            if (b->tamanho >= tamanho && (!melhor || b->tamanho < melhor->tamanho))
                melhor = b;
        if (!melhor)
            return nullptr;
        const Bloco b = *melhor;
        std::copy(melhor + 1, blocos_.data() + n_, melhor);
        --n_;
        total_ -= b.tamanho;
        if (b.tamanho > tamanho)
            munmap(static_cast<char*>(b.p) + tamanho, b.tamanho - tamanho);
        return b.p;
    }

    // Keeps the block when it fits, the oldest kept going back to make room;
    // false when it is larger than all that may be kept.
    bool guarda(void* p, std::size_t tamanho) noexcept
    {
        if (tamanho > Guardado)
            return false;
        const std::lock_guard<std::mutex> l(trinco_);
        while (n_ == blocos_.size() || total_ + tamanho > Guardado) {
            munmap(blocos_[0].p, blocos_[0].tamanho);
            total_ -= blocos_[0].tamanho;
            std::copy(blocos_.data() + 1, blocos_.data() + n_, blocos_.data());
            --n_;
        }
        blocos_[n_++] = {p, tamanho};
        total_ += tamanho;
        return true;
    }

    std::size_t total() noexcept
    {
        const std::lock_guard<std::mutex> l(trinco_);
        return total_;
    }

private:
    struct Bloco {
        void* p;
        std::size_t tamanho;
    };
    std::mutex trinco_;
    std::array<Bloco, 4> blocos_{};
    std::size_t n_ = 0;
    std::size_t total_ = 0;
};

// Never destroyed: a listing may give its block back while the program ends.
Guardados& guardados_()
{
    static Guardados* g = new Guardados;
    return *g;
}

} // namespace

void* reserva(std::size_t bytes)
{
    const std::size_t tamanho = arredonda(bytes);
    if (void* p = guardados_().tira(tamanho))
        return p;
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

void liberta(void* p, std::size_t bytes) noexcept
{
    const std::size_t tamanho = arredonda(bytes);
    if (!guardados_().guarda(p, tamanho))
        munmap(p, tamanho);
}

std::size_t guardados() noexcept { return guardados_().total(); }

#else

void* reserva(std::size_t bytes) { return ::operator new(bytes); }

void liberta(void* p, std::size_t) noexcept { ::operator delete(p); }

std::size_t guardados() noexcept { return 0; }

#endif

} // namespace AlocadorGrandeDetalhe
