// The plug-ins the program loads at their first use: found beside the
// program (here, the build tree's), kept once loaded, refused with a
// Portuguese text that names them when missing or not what was asked.
#include "QtGTest.h"

#include "core/ErroBD.h"
#include "core/Modulo.h"
#include "printing/ModuloCorreio.h"

namespace {

QString falha(const QString& nome, const char* iid)
{
    try {
        Modulo::carrega(nome, iid);
    } catch (const ErroBD& e) {
        EXPECT_EQ(e.numero(), ErroBD::ChamadaInvalida);
        return e.detalhe();
    }
    return {};
}

} // namespace

TEST(Modulo, CarregaUmaVezOuDizPorqueNao)
{
    ModuloCorreio* correio = Modulo::carrega<ModuloCorreio>(QStringLiteral("publ_correio"));
    ASSERT_TRUE(correio);
    EXPECT_EQ(Modulo::carrega<ModuloCorreio>(QStringLiteral("publ_correio")), correio);

    EXPECT_TRUE(falha(QStringLiteral("publ_nenhum"), ModuloCorreio_iid)
                    .startsWith(QStringLiteral("Não foi possível carregar o módulo publ_nenhum (não encontrado em ")));
    EXPECT_TRUE(falha(QStringLiteral("publ_grafico"), ModuloCorreio_iid).contains(QStringLiteral("não é")));
}
