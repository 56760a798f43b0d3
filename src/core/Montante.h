#pragma once

#include <QString>
#include <QVariant>

#include <compare>
#include <cstdint>
#include <optional>

// The one exact amount type: a signed count of ten-thousandths, stored as an
// INTEGER in the year database and passed around every layer. Arithmetic that
// leaves the 64-bit range throws std::overflow_error; nothing goes through a
// double on the way.
class Montante {
public:
    static constexpr int64_t Escala = 10000;

    constexpr Montante() = default;

    static constexpr Montante deBruto(int64_t decimilesimos) { return Montante(decimilesimos); }
    static Montante deUnidades(int64_t unidades);
    static Montante deCentimos(int64_t centimos);

    // Reads "-1234.5678": optional sign, digits, "." as the only decimal point.
    // More than four decimals round half away from zero. Blanks around the
    // number are allowed; anything else gives nullopt.
    static std::optional<Montante> deTexto(const QString& texto);

    // Reads a value from the database: Null reads as 0.
    static Montante daBD(const QVariant& valor);

    constexpr int64_t bruto() const { return v_; }
    QVariant paraBD() const { return QVariant::fromValue<qlonglong>(v_); }

    // Plain text with "." and no grouping, trailing zeros dropped: "-12.5", "0".
    QString paraTexto() const;

    // Only for drawing charts; never use the result for money.
    double paraDouble() const { return static_cast<double>(v_) / Escala; }

    // Rounds to the given number of decimals (0 to 4), halves away from zero.
    Montante arredonda(int casas) const;
    // This amount times another (a rate or a quantity), rounded half away from zero
    // to four decimals.
    Montante multiplica(Montante factor) const;
    // This amount divided by an integer, rounded half away from zero.
    Montante divide(int64_t divisor) const;

    constexpr bool zero() const { return v_ == 0; }
    constexpr bool negativo() const { return v_ < 0; }
    Montante abs() const;

    Montante operator-() const;
    Montante operator+(Montante o) const;
    Montante operator-(Montante o) const;
    Montante operator*(int64_t n) const;
    Montante& operator+=(Montante o) { return *this = *this + o; }
    Montante& operator-=(Montante o) { return *this = *this - o; }

    constexpr auto operator<=>(const Montante&) const = default;

private:
    constexpr explicit Montante(int64_t v) : v_(v) {}
    int64_t v_ = 0;
};

Q_DECLARE_METATYPE(Montante)
