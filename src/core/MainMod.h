#pragma once

#include "core/Montante.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <array>
#include <cstdint>

// The program's name: the settings store's, the title of boxes without one
// of their own, and the name printed in listing footers.
inline const QString NomePrograma = QStringLiteral("Varquelmont");

// The sign-on state: process-wide values set at sign-on and read everywhere.
// Texts start empty and flags false unless noted.

// Year database and data folder.
inline QString PastaDados;
inline QString FicheiroBaseDados;
inline QString AnoAberto;
inline QString BaseDados;

// Signed-on user.
inline QString CodUtilizador;
inline QString NomeUtilizador;
inline QString BasePlanoUtilizador;
inline QString ActivaBaseUtilizador;

// Configuration values of the year database's configura record.
inline QString ConfTitulo;
inline QString ConfControlo;
inline bool ConfExcedeDota = false;
inline bool ConfCativos = false;
inline bool ConfTransitCativo = false;
inline bool ConfAltDotIni = false;
inline bool ConfEliMovOrc = false;
inline Montante ConfDivideValor;
inline int16_t ConfLinha = 0;
inline QString ConfDescCap;
inline QString ConfDescDiv;
inline QString ConfDescSubdiv;
inline QString ConfDescCodigo;
inline QString ConfDescAlinea;
inline QString ConfSMTPServer;
inline QString ConfSMTPLogin;
inline QString ConfSMTPPassword;
inline QString ConfSMTPFrom;

// Regional values in force.
inline QString SimboloDecimal;
inline QString SimboloMilhares;
inline QString AgrupamentoDigitos;
inline QString FormatoDataCurta;
inline QString SepData;
inline QString SepDataWindows;
inline QString SepHora;

// The decimal symbol in force: "." while none is set.
inline QString decimalRegional() { return SimboloDecimal.isEmpty() ? QStringLiteral(".") : SimboloDecimal; }

// How many digits the thousands sign groups: the first digit of
// AgrupamentoDigitos, 0 (no groups) when it starts with none.
inline int grupoRegional()
{
    const QChar c = AgrupamentoDigitos.isEmpty() ? QChar() : AgrupamentoDigitos[0];
    return c >= u'0' && c <= u'9' ? c.digitValue() : 0;
}

// Shared result buffers. The 1-based lists keep an empty element 0.
inline QStringList ResultadoPesquisa;
inline QStringList LinhasJustificadas;
inline QStringList NomesMeses;
inline QStringList CamposSQL;
inline QVariantList ValoresSQL;
inline int16_t ItemEscolhido = 0;
inline bool PreVisualizacaoAberta = false;
inline bool ImpressaoDuplex = false;
inline int32_t LarguraEcran = 0;
inline int32_t AlturaEcran = 0;
inline std::array<Montante, 13> GraficoOrcamento{};
inline std::array<Montante, 13> GraficoExecucao{};

// Answers an outside updater's request ("<@>COMMAND<@>arg..."). Returns true
// when the command line was such a request: the caller then ends the program
// without showing any window. An ordinary command line returns false.
bool TrataLinhaComando(const QString& linhaComando);
// Whether the command line is such a request, without answering it: an
// ordinary start needs nothing made for it before its window.
bool PedidoActualizador(const QString& linhaComando);

// Name of the version-stamp file that the updater's check expects beside the
// executable: program name + major (2) + minor (2) + revision (3) + ".txt".
QString NomeFicheiroVersao(const QString& nomePrograma, int maior, int menor, int revisao);

// True when the path is not blank and names at least one plain, visible file;
// wildcards match as in a file search; a folder path ending in a separator
// matches when the folder holds a plain file.
bool FicheiroExiste(const QString& caminho);

// Reads the regional values into the sign-on state and corrects the program's
// own values where the number and date routines could not work with them.
void AcertaDefinicoesRegionais();

// Gives the application its name, under which the settings store and the
// per-user data folder are found. Called once, right after the application
// object is made.
void IdentificaPrograma();
