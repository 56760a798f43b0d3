#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <cstdint>

// One field of a printed form: what to print, where (millimetres), how long
// and in which font (points). A plain record: every property is stored and
// returned as it is given.
class CCampo {
public:
    // A value is kept as a copy; an object is kept by reference and read
    // back as the same object (a null one once it is gone).
    QVariant Conteudo() const { return objecto_ ? QVariant::fromValue<QObject*>(objecto_.data()) : valor_; }
    void setConteudo(const QVariant& valor)
    {
        objecto_.clear();
        valor_ = valor;
    }
    void setConteudo(QObject* objecto)
    {
        valor_.clear();
        objecto_ = objecto;
    }
    // The object held, or none when Conteudo holds a value.
    QObject* objecto() const { return objecto_.data(); }

    int16_t Y = 0;
    int16_t X = 0;
    int16_t Comprimento = 0;
    QString FontName;
    int16_t Size = 0;
    int16_t Italic = 0; // -1 on, 0 off
    int16_t Bold = 0;
    int16_t Underline = 0;

private:
    QVariant valor_;
    QPointer<QObject> objecto_;
};
