#pragma once

#include "controls/CampoCodigo.h"
#include "core/Montante.h"
#include "masterfiles/ListasPesquisa.h"
#include "masterfiles/VerificaCodigo.h"

#include <QSqlDatabase>

#include <functional>
#include <optional>

class QPushButton;
class QWidget;

// The code field (CampoCodigo) of one of the codes VerificaCodigo checks:
// movement type, supplier, heading, cost centre or currency. It brings the
// check, its pick list (ListasPesquisa), the post button the checks switch
// and what a supplier that passes brings in.
class CampoFicheiro : public CampoCodigo {
    Q_OBJECT

public:
    struct Opcoes {
        // The post button that the checks switch: enabled by a code that
        // passes, disabled by one refused, hidden by a blocked supplier and
        // shown by the next one. None in the dialogs.
        QPushButton* lancar = nullptr;
        // A criterion of a list takes any heading and a blocked supplier.
        UsoCodigo uso = UsoCodigo::Lancamento;
        // The button's list; by default the one of the kind and use.
        std::optional<ListaPesquisa> lista;
        CampoCodigo::Prefixo prefixo = CampoCodigo::Prefixo::Nenhum;
        // The window's own words for a code not there and for one refused
        // (empty: the check's).
        QString inexistente;
        QString recusado;
        // A code not there is taken out of the field; otherwise the field
        // keeps it.
        bool limpaInexistente = true;
        // A code not there empties the description too.
        bool limpaDescricao = false;
        // How the window reads a typed code, before the check.
        std::function<QString(const QString&)> codigo;
        // The description shown cut to this many characters (0: whole).
        int larguraDescricao = 0;
        // A code not there is marked, not refused (CampoCodigo::Opcoes).
        bool marcaInexistente = false;
    };

    // What a supplier that passes brings in, each only when given: its
    // currency and its cost centre into their fields, each then checked (in
    // that order); the withholdings button shown for a supplier subject to
    // withholdings; and, for a supplier with requisition commitments, a
    // warning and the button of the viewer (hidden for one without).
    struct SeguimentoFornecedor {
        CampoCodigo* cambio = nullptr;
        CampoCodigo* centroCusto = nullptr;
        QWidget* descontos = nullptr;
        QWidget* cativam = nullptr;
    };

    // `descricao` takes the description, name or title; `adicional` the
    // movement type's sign, the currency's rate or the supplier's taxpayer
    // number (null where the window has none); each a label or a text box.
    // The connection is the window's own and outlives the field.
    CampoFicheiro(TipoCodigo tipo, QLineEdit* campo, QPushButton* botao, QWidget* descricao, QWidget* adicional,
                  QSqlDatabase& db, Opcoes opcoes, QObject* pai);

    void segue(const SeguimentoFornecedor& seguimento) { seguimento_ = seguimento; }

    void limpa() override;

    TipoCodigo tipo() const { return tipo_; }
    // Currency: the rate its label shows (0 when none).
    Montante taxa() const { return taxa_; }

signals:
    // A code that passed, with all its check found (a supplier's row among
    // it), before passou.
    void encontrou(const VeredictoCodigo& veredicto);

private:
    CampoCodigo::Veredicto julga(const QString& texto);
    void recusado(const VeredictoCodigo& v);
    void aceite(const VeredictoCodigo& v);
    void seguimentoFornecedor(const VeredictoCodigo& v);
    void activaLancar(bool activo);
    void escolhido(const QStringList& linha);

    TipoCodigo tipo_;
    QSqlDatabase* db_;
    Opcoes opcoes_;
    SeguimentoFornecedor seguimento_;
    Montante taxa_;
};
