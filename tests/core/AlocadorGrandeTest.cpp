#include "core/AlocadorGrande.h"

#include <QString>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Rows grown one at a time from small blocks past the threshold into large
// ones keep their values through every move, texts shared or not, and the
// large blocks start on a huge page's boundary.
TEST(AlocadorGrande, LinhasSobrevivemAoCrescimento)
{
    struct Linha {
        QString texto;
        std::int64_t valor;
    };
    const QString repetido = QStringLiteral("01.01.01");
    std::vector<Linha, AlocadorGrande<Linha>> v;
    constexpr int N = 400'000; // some 12 MB: past the threshold
    for (int i = 0; i < N; ++i)
        v.push_back({i % 2 ? repetido : QString::number(i), i});
    ASSERT_GE(v.capacity() * sizeof(Linha), AlocadorGrandeDetalhe::Limiar);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(v.data()) % (std::uintptr_t(2) << 20), 0U);
    std::int64_t soma = 0;
    for (int i = 0; i < N; ++i) {
        EXPECT_EQ(v[std::size_t(i)].texto, i % 2 ? repetido : QString::number(i)) << i;
        soma += v[std::size_t(i)].valor;
        if (HasFailure())
            break;
    }
    EXPECT_EQ(soma, std::int64_t(N) * (N - 1) / 2);
    v.shrink_to_fit(); // back to an exact block, moved again
    EXPECT_EQ(v.back().valor, N - 1);
    v.clear();
    v.shrink_to_fit(); // the last block given back
}

// A large block given back is kept and handed out again, cut to a smaller
// request, its contents left as they were; what is kept never passes its
// bound, however many blocks come back or however large.
TEST(AlocadorGrande, BlocosDevolvidosGuardados)
{
    using namespace AlocadorGrandeDetalhe;
    AlocadorGrande<char> a;
    // Larger than any block the test above leaves kept.
    constexpr std::size_t Grande = std::size_t(40) << 20;
    char* p = a.allocate(Grande);
    p[0] = 'x';
    p[Grande - 1] = 'y';
    a.deallocate(p, Grande);
    EXPECT_GE(guardados(), Grande);
    char* q = a.allocate(Grande - (std::size_t(3) << 20));
    EXPECT_EQ(q, p);
    EXPECT_EQ(q[0], 'x');
    q[Grande - (std::size_t(3) << 20) - 1] = 'z'; // the whole request is there
    a.deallocate(q, Grande - (std::size_t(3) << 20));

    std::vector<char*> blocos;
    for (int i = 0; i < 8; ++i)
        blocos.push_back(a.allocate(Guardado / 3));
    for (char* b : blocos) {
        a.deallocate(b, Guardado / 3);
        EXPECT_LE(guardados(), Guardado);
    }
    char* enorme = a.allocate(Guardado * 2);
    enorme[Guardado * 2 - 1] = 'w';
    a.deallocate(enorme, Guardado * 2);
    EXPECT_LE(guardados(), Guardado);
}

} // namespace
