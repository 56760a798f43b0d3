#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <QWidget>

#include <cstdint>
#include <functional>

class QComboBox;

// A drop-down list of fixed names chosen by number (1 to the number of names),
// the common ground of the month and weekday combos. The host keeps its
// design-time settings as saved properties, names matched without regard to
// case.
class ComboNumerado : public QWidget {
    Q_OBJECT

public:
    QComboBox* Combo1;

    QColor ForeCor() const { return foreCor_; }
    void setForeCor(const QColor& cor);
    QColor BackCor() const { return backCor_; }
    void setBackCor(const QColor& cor);
    bool Acesso() const { return isEnabled(); }
    void setAcesso(bool activo) { setEnabled(activo); }
    QFont Fonte() const;
    void setFonte(const QFont& fonte);
    bool Enabled() const { return isEnabled(); }

    // Reads the saved properties; a missing one takes its default.
    void ReadProperties(const QVariantMap& propriedades);
    // The properties to save. The number is always saved, so that the choice
    // stays when the current month or weekday moves on.
    QVariantMap WriteProperties() const;

signals:
    // Each character typed in the list, before the list handles it; setting
    // KeyAscii to 0 drops it, another value types that character instead.
    void KeyPress(int16_t& KeyAscii);

protected:
    // `nomeNumero` names the saved number; `actual` gives its default, the
    // current one.
    ComboNumerado(const QStringList& nomes, const QString& nomeNumero, std::function<int()> actual,
                  QWidget* parent);

    // The selected number, an invalid QVariant when nothing is selected.
    QVariant numero() const;
    // Selects by number: anything that is not a number from 1 to the number
    // of names selects the first.
    void defineNumero(const QVariant& valor);
    QString nomeSeleccionado() const;

    bool eventFilter(QObject* objecto, QEvent* evento) override;

private:
    void aplicaCores();

    QString nomeNumero_;
    std::function<int()> actual_;
    QColor foreCor_ = Qt::black;
    QColor backCor_ = Qt::white;
    const QEvent* trocada_ = nullptr; // a replaced character on its way to the list
};
