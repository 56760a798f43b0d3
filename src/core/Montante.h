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

    // Reads a value from the database: Null reads as 0, an integer is the
    // count itself. A real or a text was not written as an amount: throws
    // ErroBD rather than guess its scale.
    static Montante daBD(const QVariant& valor);

    constexpr int64_t bruto() const { return v_; }
    QVariant paraBD() const { return QVariant::fromValue<qlonglong>(v_); }

    // Plain text with "." and no grouping, trailing zeros dropped: "-12.5", "0".
    QString paraTexto() const;
    // The same text in ASCII, without a string made for it (for writers of
    // many rows): at most TamanhoTexto characters written, their count
    // returned.
    static constexpr int TamanhoTexto = 26;
    int escreveTexto(char* destino) const;

    // Only for drawing charts and a spreadsheet's number cells (within the
    // digits it holds); never use the result for money.
    double paraDouble() const { return static_cast<double>(v_) / Escala; }
    // The digits of the exact value from its first to its last that is not
    // 0: 1 for 1000 and for 0.05, 6 for -1234.56, 0 for zero.
    int algarismosSignificativos() const;

    // How a number cut at a step is rounded: halves away from zero, halves to
    // the even neighbour, down (towards zero) or up (away from zero).
    enum class Regra { MeiaLonge, MeiaPar, ParaZero, LongeDeZero };

    // The one rounding decision of the program: whether a number cut at a
    // step goes one step further from zero. `resto` is the part dropped,
    // compared with half a step (negative, 0 or positive); `cortado` says
    // whether anything but zeros was dropped; `impar` whether the kept last
    // step is odd. The digit routines of number texts use it too.
    static bool afasta(Regra regra, int resto, bool cortado, bool impar);

    // Rounds to `casas` decimals (at most 4; -1, -2, -3 round to tens,
    // hundreds, thousands). A negative amount is rounded by its magnitude.
    Montante arredonda(int casas, Regra regra = Regra::MeiaLonge) const;
    // The next multiple of 10^-casas strictly beyond the magnitude, the rest
    // dropped first: 20 and 29.9 both go to 30 at casas -1.
    Montante arredondaAcima(int casas) const;
    // This amount times another (a rate or a quantity), rounded to four
    // decimals.
    Montante multiplica(Montante factor, Regra regra = Regra::MeiaLonge) const;
    // This amount divided by an integer, rounded to four decimals.
    Montante divide(int64_t divisor, Regra regra = Regra::MeiaLonge) const;
    // This amount divided by another taken as a factor (a rate, an exchange
    // value), rounded to four decimals. Throws std::domain_error for 0.
    Montante divide(Montante factor, Regra regra = Regra::MeiaLonge) const;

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
