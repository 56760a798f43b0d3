#include "core/EntradaUtilizador.h"

#include "core/FicheiroAno.h"
#include "core/Funcoes.h"
#include "core/MainMod.h"
#include "core/Password.h"
#include "core/Sql.h"

#include <QFileInfo>
#include <QSqlRecord>

namespace EntradaUtilizador {

QString codigo(const QString& digitado) { return PreencheEsquerda(digitado, 2, QString()); }

std::optional<Utilizador> procura(QSqlDatabase* db, const QString& codigo)
{
    if (codigo == CodigoFornecedor)
        return Utilizador{NomeFornecedor, PasswordFornecedor, {}, {}, {}};
    if (!db)
        return std::nullopt;
    QSqlQuery q = Sql::executa(*db,
                               QStringLiteral("SELECT Nome, Password, acessos, BasePlano, activabase "
                                              "FROM utilizadores WHERE Codigo = ? ORDER BY Codigo LIMIT 1"),
                               {codigo});
    if (!q.next())
        return std::nullopt;
    return Utilizador{Sql::texto(q.value(0)), DescodificaPassword(Sql::texto(q.value(1))),
                      Sql::texto(q.value(2)), Sql::texto(q.value(3)), Sql::texto(q.value(4))};
}

void leConfigura(QSqlDatabase& db)
{
    const QString omissaoTitulo = QStringLiteral("Ainda não definido. Definir nas configurações");
    QSqlQuery q = Sql::executa(db, QStringLiteral("SELECT altdotini, titulo, controlo, dividevalor, excededota, "
                                                  "elimovorc, cativos, transitcativo, linha FROM configura ORDER BY rowid LIMIT 1"));
    const bool temRegisto = q.next();
    auto campo = [&](int i) { return temRegisto ? q.value(i) : QVariant(); };
    auto textoOu = [&](int i, const QString& omissao) {
        const QString t = Sql::texto(campo(i));
        return t.trimmed().isEmpty() ? omissao : t;
    };

    ConfAltDotIni = Sql::sim(campo(0));
    ConfTitulo = textoOu(1, omissaoTitulo);
    ConfControlo = textoOu(2, QStringLiteral("A"));
    ConfDivideValor = campo(3).isNull() ? Montante::deUnidades(1) : Montante::daBD(campo(3));
    ConfExcedeDota = Sql::sim(campo(4));
    ConfEliMovOrc = Sql::sim(campo(5));
    ConfCativos = Sql::sim(campo(6));
    ConfTransitCativo = Sql::sim(campo(7));
    ConfLinha = campo(8).isNull() ? int16_t(1) : int16_t(Sql::inteiro(campo(8)));
}

QString nomeBaseDados(const QString& pasta, const QString& ano)
{
    const QString nome = FicheiroAno::nome(ano.trimmed()).trimmed();
    const QString achado = FicheiroAno::procura(pasta, nome);
    return achado.isEmpty() ? nome : QFileInfo(achado).fileName();
}

} // namespace EntradaUtilizador
