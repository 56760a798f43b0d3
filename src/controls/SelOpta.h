#pragma once

#include "core/ListaOpcoes.h"

#include <QFont>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <QWidget>

#include <cstdint>

class QComboBox;

// Drop-down for one of a fixed set of coded options. The options come as an
// option list ("M:Mensal;T:Trimestral;"); the window reads and sets the
// choice by its key.
class SelOpta : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString LISTA READ LISTA WRITE setLISTA)
    Q_PROPERTY(QString Chave READ Chave WRITE setChave)
    Q_PROPERTY(QFont Fonte READ Fonte WRITE setFonte)
    Q_PROPERTY(bool Found READ Found)

public:
    explicit SelOpta(QWidget* parent = nullptr);

    QString LISTA() const { return lista_; }
    // Loads the entries and selects the first. An empty text changes nothing
    // but what LISTA reads. Throws ListaOpcoes::Invalida on an entry without
    // ":" (the entries before it stay loaded, none selected) and
    // std::invalid_argument for a list without entries.
    void setLISTA(const QString& lista);

    // Key of the selected entry; "" when none is selected.
    QString Chave() const;
    // Selects the first entry with this key (case ignored) and sets Found;
    // with no match selects the first entry. Throws std::logic_error when no
    // entry is loaded.
    void setChave(const QString& chave);
    bool Found() const { return found_; }

    QFont Fonte() const;
    void setFonte(const QFont& fonte);

    // The design-time settings "Lista", "Enabled" and "Fonte" (names matched
    // without regard to case); a value equal to its default is not written.
    void lePropriedades(const QVariantMap& propriedades);
    QVariantMap gravaPropriedades() const;

    QComboBox* Combo1 = nullptr;

signals:
    // Every character typed in the drop-down, before it handles it. Setting
    // KeyAscii to 0 cancels the character; another code replaces it.
    void KeyPress(int16_t& KeyAscii);

protected:
    bool eventFilter(QObject* objecto, QEvent* evento) override;

private:
    QString lista_;
    QList<ListaOpcoes::Opcao> opcoes_;
    bool found_ = false;
    const QEvent* reenviado_ = nullptr; // a replaced character on its way to the drop-down
};
