/*
 * Recognises and answers an updater's command line, tests whether a path names a file, and brings
 * the regional symbols into a usable state. A request passes PedidoActualizador first;
 * TrataLinhaComando then splits it and, for one command, leaves an empty stamp file beside the
 * executable. AcertaDefinicoesRegionais fills the process-wide values declared in MainMod.h and
 * writes its corrections back through ValoresRegionais, so the variables and the store are changed
 * together in most steps.
 */
#include "core/MainMod.h"

#include "core/Recursos.h"
#include "core/ValoresRegionais.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString MarcaActualizador = QStringLiteral("<@>");

void criaFicheiroVersao()
{
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    const QString nome = NomeFicheiroVersao(exe.completeBaseName(), PUBL_VERSAO_MAIOR,
                                            PUBL_VERSAO_MENOR, PUBL_VERSAO_REVISAO);
    // Only the name carries the version: the file is opened truncated and closed with nothing
    // written.
    QFile f(exe.absoluteDir().filePath(nome));
    // A failure is of no concern to the updater's check: it reads the file's absence.
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.close();
}

} // namespace

bool PedidoActualizador(const QString& linhaComando)
{
    return linhaComando.trimmed().startsWith(MarcaActualizador, Qt::CaseSensitive);
}

bool TrataLinhaComando(const QString& linhaComando)
{
    if (!PedidoActualizador(linhaComando))
        return false;
    const QString linha = linhaComando.trimmed();
    // For "<@>act_chk<@>x" the leading marker is cut, the split gives "act_chk" and "x", and
    // upper-casing makes the command "ACT_CHK". A marker with nothing after it gives an empty
    // command, which is still answered with true.
    const QStringList campos = linha.mid(MarcaActualizador.size()).split(MarcaActualizador);
    const QString comando = campos.value(0).toUpper();
    if (comando == u"ACT_CHK")
        criaFicheiroVersao();
    // "ACT_DB", "ACT_IMG" and any other command need nothing done.
    return true;
}

QString NomeFicheiroVersao(const QString& nomePrograma, int maior, int menor, int revisao)
{
    // Version 1.2.3 of "Prog" gives "Prog0102003.txt". rightJustified pads but does not cut, so a
    // major number of 100 makes the name one character longer.
    return nomePrograma + QString::number(maior).rightJustified(2, u'0')
           + QString::number(menor).rightJustified(2, u'0')
           + QString::number(revisao).rightJustified(3, u'0') + QStringLiteral(".txt");
}

bool FicheiroExiste(const QString& caminho)
{
    if (caminho.trimmed().isEmpty())
        return false;
    QString c = QDir::fromNativeSeparators(caminho);
    QString pasta;
    QString padrao;
    if (c.endsWith(u'/')) {
        pasta = c;
        padrao = QStringLiteral("*");
    } else {
        const qsizetype barra = c.lastIndexOf(u'/');
        pasta = barra < 0 ? QStringLiteral(".") : c.left(barra + 1);
        padrao = barra < 0 ? c : c.mid(barra + 1);
    }
    // A plain visible name that is there as written needs no listing of its
    // folder (a folder of years and their copies holds many files); a
    // pattern, a hidden name or another letter case goes by the listing.
    const bool simples = !padrao.startsWith(u'.') && !padrao.contains(u'*') && !padrao.contains(u'?')
                         && !padrao.contains(u'[');
    if (simples && QFileInfo(c).isFile())
        return true;
    const QDir dir(pasta);
    if (!dir.exists())
        return false;
    // Without QDir::Hidden the listing leaves hidden files out, and without QDir::CaseSensitive
    // the pattern matches in any letter case.
    const QStringList achados = dir.entryList({padrao}, QDir::Files | QDir::NoDotAndDotDot);
    return !achados.isEmpty();
}

void AcertaDefinicoesRegionais()
{
    using namespace ValoresRegionais;

    SimboloDecimal = ler(SeparadorDecimal);
    SimboloMilhares = ler(SeparadorMilhares);
    // A grouping such as "3;0" is cut to "3", the single digit grupoRegional() reads.
    AgrupamentoDigitos = ler(Agrupamento).left(1);
    FormatoDataCurta = ler(ValoresRegionais::FormatoData);
    SepHora = ler(SeparadorHora);
    SepData = ler(SeparadorData);

    // The short date format must give day, month and four-digit year, each
    // with leading zeros, joined by the date separator.
    const QString formato = FormatoDataCurta.toUpper();
    const bool temY = formato.contains(u'Y');
    const QString a = temY ? QStringLiteral("YYYY") : QStringLiteral("AAAA");
    const QString d = QStringLiteral("DD");
    const QString m = QStringLiteral("MM");
    const QString s = SepData;
    // The six orders are compared in upper case, so "dd-MM-yyyy" passes with the separator "-",
    // while "d-M-yyyy" does not and is replaced.
    const QStringList ordens = {d + s + m + s + a, m + s + d + s + a, m + s + a + s + d,
                                a + s + m + s + d, a + s + d + s + m, d + s + a + s + m};
    if (!ordens.contains(formato)) {
        gravar(ValoresRegionais::FormatoData,
               temY ? QStringLiteral("dd-MM-yyyy") : QStringLiteral("dd-MM-aaaa"));
        FormatoDataCurta = ler(ValoresRegionais::FormatoData);
    }

    if (SimboloDecimal == u"-") {
        gravar(SeparadorDecimal, QStringLiteral("."));
        SimboloDecimal = QStringLiteral(".");
    }
    if (SimboloMilhares == u"-") {
        gravar(SeparadorMilhares, QStringLiteral(","));
        SimboloMilhares = QStringLiteral(",");
    }
    // This must follow the two "-" replacements, which can themselves make the symbols equal:
    // decimal "," with thousands "-" becomes "," twice, and is settled here as "." and ",".
    if (SimboloDecimal == SimboloMilhares) {
        gravar(SeparadorMilhares, QStringLiteral(","));
        gravar(SeparadorDecimal, QStringLiteral("."));
        SimboloMilhares = QStringLiteral(",");
        SimboloDecimal = QStringLiteral(".");
    }

    if (SepData.trimmed().size() > 1)
        SepData = SepData.trimmed().left(1);
    if (!SepData.isEmpty() && SepData.at(0).isDigit()) {
        SepData = QStringLiteral("-");
        gravar(SeparadorData, SepData);
    }
    // Copied before the blank case is handled: with a blank separator SepDataWindows stays blank
    // while SepData becomes "-".
    SepDataWindows = SepData;
    if (SepData.trimmed().isEmpty()) {
        SepData = QStringLiteral("-");
        gravar(SeparadorData, SepData);
    }
}

void IdentificaPrograma()
{
    // QSettings and QStandardPaths build their locations from these names, so they must be set
    // before either is used.
    QCoreApplication::setApplicationName(NomePrograma);
    QCoreApplication::setOrganizationName(NomePrograma);
}
