/*
 * Splits and cleans texts, looks keys up in option lists, sorts mixed values, asks queries about
 * their rows and writes parameterised INSERT and UPDATE statements. No state is kept here: results
 * go back through return values and the caller's own arguments, some changed in place. Sorting
 * rests on one three-way comparison, which puts amounts and integers on a common scale. Both
 * statement builders check the names first, then convert the values, then write the text from the
 * number of parameters obtained, so marks and bound values stay in step.
 */
#include "core/EDivTextos.h"

#include "core/Brancos.h"
#include "core/ListaOpcoes.h"
#include "core/ErroBD.h"
#include "core/Int128.h"
#include "core/LigacaoLeitura.h"
#include "core/MainMod.h"
#include "core/Montante.h"
#include "core/Sql.h"
#include "core/ValorNumerico.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <stdexcept>

namespace {

// "Item not found in this collection", the engine's number for a field that
// the query does not return.
constexpr int ItemNaoEncontrado = 3265;

bool ehReal(const QVariant& v) { return tipoNumero(v) == TipoNumero::Real; }

bool ehMontante(const QVariant& v) { return tipoNumero(v) == TipoNumero::Montante; }

// Exact order of two numbers; a double only meets a double or is compared as one.
int comparaNumeros(const QVariant& a, const QVariant& b)
{
    // One real is enough to compare both sides as doubles. A Montante goes through its own
    // paraDouble, the other kinds through QVariant.
    if (ehReal(a) || ehReal(b)) {
        const double x = ehMontante(a) ? a.value<Montante>().paraDouble() : a.toDouble();
        const double y = ehMontante(b) ? b.value<Montante>().paraDouble() : b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // Brings integers to the raw units of an amount, so that 3 is compared as 3 * Escala. The
    // product may not fit in 64 bits, hence Int128.
    auto escalado = [](const QVariant& v) -> Int128 {
        if (ehMontante(v))
            return Int128(v.value<Montante>().bruto());
        // Read unsigned, because a value above the signed 64-bit maximum would turn negative
        // through toLongLong.
        if (ehInteiroSemSinalLargo(v))
            return Int128(v.toULongLong()) * Montante::Escala;
        return Int128(v.toLongLong()) * Montante::Escala;
    };
    const Int128 x = escalado(a);
    const Int128 y = escalado(b);
    return x < y ? -1 : (x > y ? 1 : 0);
}

// Numbers before texts; texts by character codes.
int compara(const QVariant& a, const QVariant& b)
{
    const bool na = ehNumero(a);
    const bool nb = ehNumero(b);
    if (na && nb)
        return comparaNumeros(a, b);
    if (na != nb)
        return na ? -1 : 1;
    return a.toString().compare(b.toString(), Qt::CaseSensitive);
}

// Only plain identifiers are joined into a statement; anything else is a bad call.
void exigeNomes(const QString& tabela, const QStringList& campos, qsizetype quantos)
{
    if (!Sql::identificadorValido(tabela))
        throw ErroBD(ErroBD::ChamadaInvalida, QStringLiteral("Nome de tabela inválido: \"%1\"").arg(tabela));
    if (const auto erro = InstrucaoSQL::campoInvalido(campos, quantos))
        throw ErroBD(ErroBD::ChamadaInvalida, *erro);
}

} // namespace

bool EDivTextos::StripString(const QString& SString, const QString& sChar, QStringList& resultado) const
{
    resultado.clear();
    // An empty separator has to stop here: indexOf would find it at inicio each time, inicio would
    // not advance and the loop below would not end.
    if (sChar.isEmpty() || !SString.contains(sChar)) {
        resultado << aparaBrancos(SString);
        return true;
    }
    qsizetype inicio = 0;
    // With "a::b" and ":", p is 1 (piece "a", inicio 2), then 2 (piece "", inicio 3), and the tail
    // after the loop is "b".
    for (qsizetype p = SString.indexOf(sChar); p >= 0; p = SString.indexOf(sChar, inicio)) {
        resultado << aparaBrancos(SString.mid(inicio, p - inicio));
        inicio = p + sChar.size();
    }
    // The tail is added even when empty, so "a:" gives "a" and "".
    resultado << aparaBrancos(SString.mid(inicio));
    return true;
}

bool EDivTextos::FastStripString(const QString& StringToStrip, const QString& Character, QStringList& aReturn) const
{
    aReturn = QStringList{QString()};
    if (aparaBrancos(StringToStrip).isEmpty())
        return false;
    // Fills the last slot while it is empty and opens a new one otherwise. In "a::b" the empty
    // piece opens a slot that "b" then fills, which leaves "a" and "b".
    auto guarda = [&](const QString& peca) {
        if (!aReturn.back().isEmpty())
            aReturn << QString();
        aReturn.back() = peca;
    };
    if (Character.isEmpty()) {
        guarda(StringToStrip);
        return true;
    }
    qsizetype inicio = 0;
    for (qsizetype p = StringToStrip.indexOf(Character); p >= 0; p = StringToStrip.indexOf(Character, inicio)) {
        guarda(StringToStrip.mid(inicio, p - inicio));
        inicio = p + Character.size();
    }
    // A text that ends in the separator has no tail to store: "a:b:" gives "a" and "b".
    if (inicio < StringToStrip.size())
        guarda(StringToStrip.mid(inicio));
    return true;
}

QString EDivTextos::StripCRLFString(const QString& xString, const QString& ReplaceChar) const
{
    QString r = xString;
    // Characters are replaced one for one, so "a\r\nb" with "-" gives "a--b". With an empty
    // ReplaceChar the line breaks inside the text stay.
    if (!ReplaceChar.isEmpty()) {
        for (QChar& c : r)
            if (c == u'\r' || c == u'\n')
                c = ReplaceChar[0];
    }
    return aparaBrancos(r);
}

int16_t EDivTextos::ContaCHR(const QString& strString, const QString& strCHR) const
{
    // Anything but a single character counts as 0, an empty strCHR included.
    if (strCHR.size() != 1)
        return 0;
    const qsizetype n = strString.toUpper().count(strCHR.toUpper()[0]);
    // Held at 32767, since a larger count would not fit the return type.
    return int16_t(std::min<qsizetype>(n, INT16_MAX));
}

QString EDivTextos::eselChave(const QString& Chave, const QString& LISTA) const
{
    for (const ListaOpcoes::Opcao& o : ListaOpcoes::le(LISTA))
        if (ListaOpcoes::mesmaChave(o.chave, Chave))
            return o.texto;
    return {};
}

void EDivTextos::eselToArray(const QString& LISTA, QList<std::array<QString, 2>>& aArray) const
{
    if (LISTA.isEmpty())
        return;
    if (!LISTA.contains(u';'))
        throw std::invalid_argument("Lista de opções sem entradas");
    // Built aside and moved in at the end, so a list that le refuses with an exception leaves
    // aArray untouched.
    QList<std::array<QString, 2>> tabela;
    for (const ListaOpcoes::Opcao& o : ListaOpcoes::le(LISTA))
        tabela.append({o.chave, o.texto});
    aArray = std::move(tabela);
}

void EDivTextos::SortArray(QVariantList& aArray, int32_t ordType) const
{
    // Descending has a strict comparison of its own. Reversing an ascending result would also
    // reverse equal elements, such as the integer 2 and the double 2.0.
    if (ordType == 1)
        std::stable_sort(aArray.begin(), aArray.end(),
                         [](const QVariant& a, const QVariant& b) { return compara(a, b) < 0; });
    else
        std::stable_sort(aArray.begin(), aArray.end(),
                         [](const QVariant& a, const QVariant& b) { return compara(a, b) > 0; });
}

bool EDivTextos::IsVazio(QSqlQuery& rstRecordset) const
{
    QSqlQuery& q = rstRecordset;
    if (!q.isActive() || !q.isSelect())
        return false;
    const int posicao = q.at();
    // Standing on a row already proves that there is one, so nothing has to move.
    if (posicao >= 0)
        return false;
    if (!q.isForwardOnly()) {
        const bool temLinha = q.first();
        // Going to the last row and one step further restores the position past the end; otherwise
        // the query stood before its first row.
        if (posicao == QSql::AfterLastRow) {
            q.last();
            q.next();
        } else {
            q.seek(QSql::BeforeFirstRow);
        }
        return !temLinha;
    }
    // A forward-only query cannot step back: it is run again to be asked,
    // and again to give the caller back the position it had.
    auto executaDeNovo = [&q] {
        // exec() reruns the prepared statement with its bound values; if that fails, the
        // statement's text is run directly.
        if (!q.exec())
            q.exec(q.lastQuery());
    };
    // A query already read to its end has no row left for first() to reach.
    if (posicao == QSql::AfterLastRow)
        executaDeNovo();
    const bool temLinha = q.first();
    // first() used up a row, so the query is run once more; if the caller had read it through, the
    // empty loop reads it through again.
    if (temLinha) {
        executaDeNovo();
        if (posicao == QSql::AfterLastRow)
            while (q.next()) {
            }
    }
    return !temLinha;
}

QVariant EDivTextos::IsNulo(const QVariant& valor, const QVariant& omissao) const
{
    return !valor.isValid() || valor.isNull() ? omissao : valor;
}

QVariant EDivTextos::GetFieldValue(const QString& sql, const QString& Campo, const QVariantList& parametros) const
{
    // The session's reading connection, which refuses a write.
    QVariant resultado;
    {
        // The inner block ends the query before the value is returned, so it does not stay open on
        // the session's connection.
        QSqlQuery q = Sql::executa(LigacaoLeitura::db(), sql, parametros);
        const int campo = q.record().indexOf(Campo);
        // Tested before any row is fetched, so a wrong field name throws even when the query
        // returns no rows.
        if (campo < 0)
            throw ErroBD(ItemNaoEncontrado, QStringLiteral("Campo %1 não encontrado").arg(Campo));
        if (q.next())
            resultado = q.value(campo);
    }
    return resultado;
}

InstrucaoSQL EDivTextos::InsertSQL(const QString& Tabela, const QStringList& aCampos, QVariantList& aValores) const
{
    const QString tabela = aparaBrancos(Tabela);
    // Must come before valoresDosCampos, which may change aValores. Index 0 holds no value, hence
    // the size less one.
    exigeNomes(tabela, aCampos, aValores.size() - 1);
    InstrucaoSQL r;
    r.parametros = InstrucaoSQL::valoresDosCampos(aCampos, aValores);
    // Takes as many names as there are parameters. Fields Nome and Idade in table T give "INSERT
    // INTO T (Nome,Idade) VALUES (? , ? )".
    const QStringList campos = aCampos.mid(1, r.parametros.size());
    const QStringList marcas(r.parametros.size(), QStringLiteral("?"));
    const QString parteValores = marcas.isEmpty() ? QString() : marcas.join(QStringLiteral(" , ")) + u' ';
    r.texto = QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" (") + campos.join(u',') +
              QStringLiteral(") VALUES (") + parteValores + u')';
    return r;
}

InstrucaoSQL EDivTextos::UpdateSQL(const QString& Tabela, const QStringList& aCampos, QVariantList& aValores,
                                   const QString& sWhere, const QVariantList& parametrosWhere) const
{
    const QString tabela = aparaBrancos(Tabela);
    exigeNomes(tabela, aCampos, aValores.size() - 1);
    InstrucaoSQL r;
    r.parametros = InstrucaoSQL::valoresDosCampos(aCampos, aValores);
    QStringList pares;
    // Field i belongs to parameter i - 1, because the names start at index 1 and the parameters at
    // 0.
    for (qsizetype i = 1; i <= r.parametros.size(); ++i)
        pares << aCampos[i] + QStringLiteral("=?");
    // Added only after the loop, which counts r.parametros, and behind the field values, because
    // the "?" marks are bound by position.
    r.parametros << parametrosWhere;
    // sWhere must bring its own WHERE keyword; an empty one makes the statement update every row.
    r.texto = QStringLiteral("UPDATE ") + tabela + QStringLiteral(" SET ") + pares.join(u',') + u' ' + sWhere;
    return r;
}

void EDivTextos::GetArg(const QString& MCommand, QStringList& Argv, int16_t& Argc) const
{
    // Only the space separates words, and runs of spaces count as one: "copy a  b" gives Argc 3. A
    // tab stays inside its word.
    const QStringList palavras = MCommand.split(u' ', Qt::SkipEmptyParts);
    Argv = QStringList{QString()} + palavras;
    if (palavras.isEmpty())
        Argv << QString();
    Argc = int16_t(std::max<qsizetype>(palavras.size(), 1));
}

QString EDivTextos::TextoAteNulo(QString& texto)
{
    const qsizetype nulo = texto.indexOf(QChar(u'\0'));
    if (nulo >= 0)
        texto.truncate(nulo);
    // Only the returned copy is trimmed; the caller's text keeps its blanks.
    return aparaBrancos(texto);
}

QString EDivTextos::TextoDeBytes(const QByteArray& bytes)
{
    // Latin-1 turns each byte into the character of the same code. The text needs a variable
    // because TextoAteNulo cuts its argument in place: bytes 41 00 42 (hex) give "A".
    QString texto = QString::fromLatin1(bytes.left(32));
    return TextoAteNulo(texto);
}
