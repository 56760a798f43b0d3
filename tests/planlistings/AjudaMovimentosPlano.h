#pragma once

#include "AjudaListagensOrcamento.h"

#include "core/Montante.h"
#include "printing/FonteTexto.h"

#include <QApplication>
#include <QVariant>

#include <functional>
#include <memory>

// The fonts of the plan listings' pages.
namespace FontesPlano {
inline const FonteTexto Arial14{QStringLiteral("arial"), 14};
inline const FonteTexto Arial10{QStringLiteral("arial"), 10};
inline const FonteTexto Courier10{QStringLiteral("courier new"), 10};
inline const FonteTexto Tnr10{};
inline const FonteTexto Tnr10N{QStringLiteral("Times New Roman"), 10, true};
} // namespace FontesPlano

// Besides the chart and its budget movements, movfor rows of every kind for
// the plan listings; a Null where a QVariant is left empty.
class MovimentosPlanoTeste : public ListagensOrcamentoTeste {
protected:
    static inline const QString H = QStringLiteral("01.01.01.010101.A");

    void controlo(const QString& codigo)
    {
        Sql::executa(*db, "UPDATE configura SET controlo = ?", {codigo});
    }

    struct Linha {
        QVariant rubrica = H;
        QVariant situacao = QStringLiteral("P");
        QVariant natureza = QStringLiteral("F");
        QVariant tipo = QStringLiteral("FT");
        QVariant numero = QStringLiteral("0001");
        QVariant afecta = QStringLiteral("+");
        QVariant valor = 100; // cents; Null for none
        QString data = QStringLiteral("2026-03-10");
        QVariant datafolha = {};
        QVariant centro = QStringLiteral("CC1");
        QVariant folhanum = {};
        QVariant avnum = {};
        QVariant avdat = {};
        QVariant fornecedor = {};
    };
    qint64 linha(const Linha& l)
    {
        const QVariant valor = l.valor.isNull() ? QVariant() : Montante::deCentimos(l.valor.toInt()).paraBD();
        QSqlQuery q = Sql::executa(*db,
                                   "INSERT INTO movfor (rubrica, situacao, natureza, tipo, numero, afecta, valor, data, "
                                   "datafolha, centrocusto, folhanum, AvNum, AvDat, fornecedor, TempData) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'antes')",
                                   {l.rubrica, l.situacao, l.natureza, l.tipo, l.numero, l.afecta, valor, l.data,
                                    l.datafolha, l.centro, l.folhanum, l.avnum, l.avdat, l.fornecedor});
        return q.lastInsertId().toLongLong();
    }
    void liga(const QString& reqnum)
    {
        Sql::executa(*db, "INSERT INTO ligacao (reqnum, valoratrib) VALUES (?, 10000)", {reqnum});
    }
    // A check before the prompt: what is done to a new window, the message
    // it gives and the field that then has the focus.
    template <class Janela>
    struct Verificacao {
        const char* nome;
        std::function<void(Janela&)> prepara;
        QString mensagem;
        std::function<QWidget*(Janela&)> foco;
    };
    // Each case on a window of its own, shown and active: its message alone,
    // nothing printed, the focus on its field.
    template <class Janela>
    void verifica(const std::vector<Verificacao<Janela>>& casos)
    {
        for (const Verificacao<Janela>& c : casos) {
            SCOPED_TRACE(c.nome);
            std::unique_ptr<Janela> janela(Janela::abre());
            janela->show();
            QApplication::setActiveWindow(janela.get());
            c.prepara(*janela);
            RespostasDialogo r;
            EXPECT_EQ(imprime(*janela, r), nullptr);
            EXPECT_EQ(r.textos(), QStringList{c.mensagem});
            EXPECT_TRUE(c.foco(*janela)->hasFocus());
        }
    }

    QString tempData(qint64 record)
    {
        return Sql::texto(Sql::valor(*db, "SELECT TempData FROM movfor WHERE record = ?", {record}));
    }
};
