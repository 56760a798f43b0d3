/*
 * Reads the first row of configura, spreads it over the program's Conf globals with defaults where
 * it holds nothing, and writes changes back. The registo reads give an optional record, which
 * aplicaEntrada and aplicaRotulos take as it comes, so an empty table needs no branch in their
 * callers. A save goes the other way: carrega gives a RegistoCarregado, and grava checks the text
 * sizes before it opens the transaction that updates it.
 */
#include "core/Configuracao.h"

#include "core/ErroBD.h"
#include "core/InstrucaoDirecta.h"
#include "core/LeiturasJuntas.h"
#include "core/Ligacao.h"
#include "core/LigacaoLeitura.h"
#include "core/MainMod.h"
#include "core/RegistaHistory.h"
#include "core/Sql.h"
#include "core/TamanhoCampo.h"
#include "core/Transacao.h"

#include <QSqlQuery>

namespace Configuracao {

namespace {

const QString TituloOmissao = QStringLiteral("Ainda não definido. Definir nas configurações");

// QSqlRecord::value gives an invalid QVariant for a name it lacks, so an absent record, an absent
// column and a NULL all reach the callers as a null value.
QVariant campo(const std::optional<QSqlRecord>& r, const QString& nome)
{
    return r ? r->value(nome) : QVariant();
}

// Blankness is judged on the trimmed text, but a text that counts keeps its outer blanks: " A "
// stays " A " here, while rotulo makes it "A".
QString textoOu(const std::optional<QSqlRecord>& r, const QString& nome, const QString& omissao)
{
    const QString t = Sql::texto(campo(r, nome));
    return t.trimmed().isEmpty() ? omissao : t;
}

QString rotulo(const std::optional<QSqlRecord>& r, const QString& nome, const QString& omissao)
{
    const QString t = Sql::texto(campo(r, nome)).trimmed();
    return t.isEmpty() ? omissao : t;
}

} // namespace

namespace {

// Every column: its readers take many, and a year not yet brought up to date
// lacks some, which then read as their defaults where a list would fail.
const QString RegistoSql = QStringLiteral("SELECT * FROM configura ORDER BY rowid LIMIT 1");

} // namespace

std::optional<QSqlRecord> registo(QSqlDatabase& db)
{
    QSqlQuery q = Sql::executa(db, RegistoSql);
    if (!q.next())
        return std::nullopt;
    return q.record();
}

void registo(LeiturasJuntas& juntas, std::optional<QSqlRecord>& registo)
{
    // Emptied at once, because the callback fills it only when the joined reads run; until then no
    // value of an earlier read shows.
    registo.reset();
    // The callback holds a reference, so the caller's variable must outlive the run of the joined
    // reads.
    juntas.junta(RegistoSql, {}, [&registo](const InstrucaoDirecta& q) { registo = q.registo(); });
}

void aplicaEntrada(const std::optional<QSqlRecord>& r)
{
    ConfAltDotIni = Sql::sim(campo(r, QStringLiteral("altdotini")));
    ConfTitulo = textoOu(r, QStringLiteral("titulo"), TituloOmissao);
    ConfControlo = controloDe(campo(r, QStringLiteral("controlo")));
    const QVariant divide = campo(r, QStringLiteral("dividevalor"));
    // Only a null takes the default of one unit; a stored value goes through as read.
    ConfDivideValor = divide.isNull() ? Montante::deUnidades(1) : Montante::daBD(divide);
    ConfExcedeDota = Sql::sim(campo(r, QStringLiteral("excededota")));
    ConfEliMovOrc = Sql::sim(campo(r, QStringLiteral("elimovorc")));
    ConfCativos = Sql::sim(campo(r, QStringLiteral("cativos")));
    ConfTransitCativo = Sql::sim(campo(r, QStringLiteral("transitcativo")));
    const QVariant linha = campo(r, QStringLiteral("linha"));
    ConfLinha = linha.isNull() ? int16_t(1) : int16_t(Sql::inteiro(linha));
}

QString titulo(QSqlDatabase& db)
{
    const auto r = registo(db);
    return r ? Sql::texto(r->value(QStringLiteral("titulo"))) : QString();
}

QString controlo(QSqlDatabase& db)
{
    // The one field alone.
    return controloDe(Sql::valor(db, QStringLiteral("SELECT ") + controloSql()));
}

// The outer parentheses make it a scalar subquery: with no row in the table it yields NULL rather
// than no result, and controloDe turns that into "A".
QString controloSql() { return QStringLiteral("(SELECT controlo FROM configura ORDER BY rowid LIMIT 1)"); }

QString controloDe(const QVariant& campo)
{
    const QString t = Sql::texto(campo);
    return t.trimmed().isEmpty() ? QStringLiteral("A") : t.left(1);
}

void aplicaRotulos(const std::optional<QSqlRecord>& r)
{
    ConfDescCap = rotulo(r, QStringLiteral("DescCap"), QStringLiteral("Cap"));
    ConfDescDiv = rotulo(r, QStringLiteral("DescDiv"), QStringLiteral("Div"));
    ConfDescSubdiv = rotulo(r, QStringLiteral("DescSubdiv"), QStringLiteral("Subdiv"));
    ConfDescCodigo = rotulo(r, QStringLiteral("DescCodigo"), QStringLiteral("Código"));
    ConfDescAlinea = rotulo(r, QStringLiteral("DescAlinea"), QStringLiteral("Ali"));
    // The labels come before this test because rotulo copes with an absent record, while the lines
    // below dereference it.
    if (!r)
        return;
    ConfSMTPServer = Sql::texto(r->value(QStringLiteral("SMTPServer")));
    ConfSMTPLogin = Sql::texto(r->value(QStringLiteral("SMTPLogin")));
    ConfSMTPPassword = Sql::texto(r->value(QStringLiteral("SMTPPassword")));
    ConfSMTPFrom = Sql::texto(r->value(QStringLiteral("SMTPFrom")));
}

bool criaSeVazio(QSqlDatabase& db)
{
    if (Sql::existe(db, QStringLiteral("SELECT 1 FROM configura")))
        return false;
    // The title, 'A', 1 and one unit are the values aplicaEntrada gives for an absent record, so
    // adding the row alters none of them. A default changed in one place must be changed in the
    // other.
    Sql::executa(db,
                 QStringLiteral("INSERT INTO configura (titulo, controlo, linha, DIVIDEVALOR, EXCEDEDOTA, CATIVOS, "
                                "TRANSITCATIVO, ALTDOTINI, ELIMOVORC, arrtlin, arrviva, arrtotal, TipoArreIvaReq, "
                                "NumCasasPUnit, NumCasasQty, ReqPodeLancDatasAnt, ReqTransPodeLancDatasAnt, ConvEuro) "
                                "VALUES (?, 'A', 1, ?, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)"),
                 {TituloOmissao, Montante::deUnidades(1).paraBD()});
    return true;
}

std::optional<RegistoCarregado> carrega(QSqlDatabase& db)
{
    // The table has no key: the first record is the one with the lowest rowid.
    const QVariant id = Sql::valor(db, QStringLiteral("SELECT MIN(rowid) FROM configura"));
    // MIN over an empty table still yields one row, holding NULL, so this is the test for a table
    // without records.
    if (id.isNull())
        return std::nullopt;
    return RegistoCarregado::le(db, QStringLiteral("configura"), {{QStringLiteral("rowid"), id}});
}

int tamanho(const QString& campo)
{
    struct Tamanho {
        const char* campo;
        int maximo;
    };
    // Names match without regard to case, so "DescSubDiv" here also answers for the "DescSubdiv"
    // that aplicaRotulos reads. A text field left out of this list gets 0.
    static constexpr Tamanho Tamanhos[] = {
        {"titulo", 50},       {"CAB1", 80},          {"CAB2", 80},
        {"CAB3", 80},         {"CAB4", 80},          {"CAB5", 80},
        {"entidade", 3},      {"local", 20},         {"controlo", 1},
        {"DescPagRosto", 250}, {"DescRecRosto", 250}, {"DescRecTesouRosto", 250},
        {"DescRodapeRosto", 250}, {"DescCap", 20},   {"DescDiv", 20},
        {"DescSubDiv", 20},   {"DescCodigo", 20},    {"DescAlinea", 20},
        {"TContrib", 12},     {"responsavel", 50},   {"assina", 50},
        {"nomeassina", 50},   {"SMTPServer", 50},    {"SMTPLogin", 50},
        {"SMTPPassword", 50}, {"SMTPFrom", 50},
    };
    for (const Tamanho& t : Tamanhos) {
        if (campo.compare(QLatin1String(t.campo), Qt::CaseInsensitive) == 0)
            return t.maximo;
    }
    return 0;
}

QString campoExcedido(const QVariantMap& campos)
{
    // A QVariantMap runs in key order, capitals before small letters: with both "titulo" and
    // "SMTPFrom" too long, "SMTPFrom" is the one reported, whatever order the caller filled them
    // in.
    for (auto i = campos.cbegin(); i != campos.cend(); ++i) {
        if (!TamanhoCampo::cabe(i.value(), tamanho(i.key())))
            return i.key();
    }
    return {};
}

void grava(QSqlDatabase& db, const RegistoCarregado& carregado, const QVariantMap& campos)
{
    // campoExcedido only names the field; verifica, given the same value and limit, raises the
    // error while no transaction is open yet.
    const QString excedido = campoExcedido(campos);
    if (!excedido.isEmpty())
        TamanhoCampo::verifica(campos.value(excedido), tamanho(excedido));
    Transacao t(db);
    RegistaHistory(db, QStringLiteral("Alterar Configuração "), QStringLiteral("A"));
    // This throws when the record is no longer as loaded, and by then the audit row is already
    // written. Committing only after both keeps an audit row from standing for a change that was
    // refused.
    carregado.actualiza(db, campos);
    t.commit();
}

} // namespace Configuracao

void CarregaConfigura()
{
    // Starts empty, so a failed read and an empty table reach aplicaRotulos alike.
    std::optional<QSqlRecord> r;
    try {
        r = Configuracao::registo(LigacaoLeitura::db());
    } catch (const ErroBD&) {
        // Labels keep their defaults; the mail settings what they held.
    }
    Configuracao::aplicaRotulos(r);
}

QVariant LeConfigura(const QString& campo)
{
    // Unlike CarregaConfigura, a failed read is left to the caller, who needs to tell it from a
    // field without a value.
    const std::optional<QSqlRecord> r = Configuracao::registo(LigacaoLeitura::db());
    if (!r)
        throw ErroBD(3021, QStringLiteral("Nenhum registo actual."));
    const int i = r->indexOf(campo);
    // For an index of -1 QSqlRecord::value would give just an invalid QVariant, which looks like a
    // null field; hence the test first.
    if (i < 0)
        throw ErroBD(3265, QStringLiteral("Item não encontrado nesta colecção."));
    return r->value(i);
}
