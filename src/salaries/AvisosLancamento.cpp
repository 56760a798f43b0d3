#include "salaries/AvisosLancamento.h"

#include "core/ErroBD.h"
#include "core/Sql.h"
#include "core/Transacao.h"
#include "sheets/PesquisaFolhas.h"

#include <QDate>
#include <QSqlQuery>

#include <algorithm>

namespace AvisosLancamento {

namespace {

[[noreturn]] void recusa(const QString& texto) { throw ErroBD(ErroBD::ChamadaInvalida, texto); }

} // namespace

std::vector<FolhaEncontrada> folhas(QSqlDatabase& db, const QString& natureza, const QString& dataIni,
                                    const QString& dataFim)
{
    FiltroFolhas filtro;
    filtro.natureza = natureza;
    filtro.dataIni = dataIni;
    filtro.dataFim = dataFim;
    filtro.sinalOutro = 1;
    std::vector<FolhaEncontrada> r = PesquisaFolhas(db, filtro);
    r.erase(std::remove_if(r.begin(), r.end(), [](const FolhaEncontrada& f) { return f.aberto == u"S"; }), r.end());
    return r;
}

void actualiza(QSqlDatabase& db, const QString& natureza, const QString& numero, const QString& avnum,
               const QString& avdat, const AvisoListado& listado)
{
    // Without a kind or a number the statements below would reach lines of
    // other sheets (a salary line's numfolha is empty).
    if (natureza != u"F" && natureza != u"O")
        recusa(QStringLiteral("Tipo de folha desconhecido: \"%1\".").arg(natureza));
    if (numero.trimmed().isEmpty())
        recusa(QStringLiteral("Não selecionou qualquer Folha !"));
    if (avnum.size() > TamanhoNumero)
        recusa(QStringLiteral("O número do aviso tem mais de %1 caracteres.").arg(TamanhoNumero));
    if (!avdat.isEmpty() && !QDate::fromString(avdat, QStringLiteral("yyyy-MM-dd")).isValid())
        recusa(QStringLiteral("Data do aviso inválida: \"%1\".").arg(avdat));

    // Empty texts, never Null: a cleared notice is written as such.
    const auto texto = [](const QString& s) { return s.isNull() ? QStringLiteral("") : s; };
    const QString campo = natureza == u"O" ? QStringLiteral("numord") : QStringLiteral("numfolha");
    Transacao t(db);
    // Another station may have written its notice since the list was read:
    // writing over it would lose it unseen.
    QSqlQuery q = Sql::executa(
        db, QStringLiteral("SELECT avnum, avdat FROM movfolha WHERE natureza = ? AND %1 = ? ORDER BY rowid LIMIT 1")
                .arg(campo),
        {natureza, numero});
    if (!q.next() || Sql::texto(q.value(0)) != listado.avnum || Sql::texto(q.value(1)) != listado.avdat)
        throw ErroBD(ErroBD::FicheiroBloqueado, QStringLiteral("movfolha"));
    q.finish();
    Sql::executa(db, QStringLiteral("UPDATE movfolha SET avnum = ?, avdat = ? WHERE %1 = ?").arg(campo),
                 {texto(avnum), texto(avdat), numero});
    Sql::executa(db, QStringLiteral("UPDATE movfor SET avnum = ?, avdat = ? WHERE folhanum = ? AND natureza = ?"),
                 {texto(avnum), texto(avdat), numero, natureza});
    t.commit();
}

} // namespace AvisosLancamento
