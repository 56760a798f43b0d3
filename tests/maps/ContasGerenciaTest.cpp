#include "AjudaContasGerencia.h"

#include "core/ErroBD.h"
#include "maps/ContasGerencia.h"

namespace {

const QString H1 = QStringLiteral("01.01.01.010101.A");
const QString H2 = QStringLiteral("01.01.01.020101.A");
const QString H3 = QStringLiteral("01.02.01.010101.A");
const QString H4 = QStringLiteral("02.01.01.010101.A");

class ContasGerenciaRegra : public ContasGerenciaTeste {
protected:
    void SetUp() override
    {
        ContasGerenciaTeste::SetUp();
        // Sheet 12: three lines of 100, 50 and 25 with withholdings of
        // kind 4 (10) and kind 1 (5).
        linha({H1, "0000000012", 100, "2026-03-10", "+", 4, 10});
        linha({H1, "0000000012", 50, "2026-03-10", "+", 1, 5});
        linha({H1, "0000000012", 25, "2026-03-10"});
        // Sheet 7: a "-" line lowers its gross and its withholding; a
        // neutral line counts for nothing.
        linha({H1, "0000000007", 40, "2026-02-01"});
        linha({H1, "0000000007", 30, "2026-02-01", "-", 2, 3});
        linha({H1, "0000000007", 20, "2026-02-01", "N", 3, 2});
        // Sheet 20: withholdings of kind 5 and 0 count in the gross only.
        linha({H1, "0000000020", 60, "2026-12-31", "+", 5, 9});
        linha({H1, "0000000020", 15, "2026-12-31", "+", 0, 1});
        // Outside the year, and a salary line.
        linha({H1, "0000000001", 999, "2025-12-31"});
        linha({H1, "0000000013", 999, "2026-03-10", "+", {}, 0, "O"});
        // A heading whose only line lies outside the period.
        linha({H2, "0000000002", 70, "2025-06-01"});
        // A heading with salary lines only.
        linha({"01.01.01.030101.A", "0000000013", 80, "2026-03-10", "+", {}, 0, "O"});
        linha({H3, "0000000003", 80, "2026-05-05", "+", 3, 8});
        linha({H4, "0000000004", 90, "2026-05-05"});
        // A heading the chart lacks.
        linha({"01.09.09.999999.Z", "0000000005", 10, "2026-05-05"});
    }

    // "heading: sheet gross/k1/k2/k3/k4 ... = total", amounts in euros.
    QStringList calcula(const QString& inicial, const QString& final, const QString& de = "2026-01-01",
                        const QString& ate = "2026-12-31")
    {
        const auto euros = [](Montante m) { return QString::number(double(m.bruto()) / Montante::Escala); };
        const auto descontos = [&](Montante g, const ContasGerencia::Descontos& d) {
            QStringList t{euros(g)};
            for (Montante m : d)
                t << euros(m);
            return t.join('/');
        };
        QStringList r;
        for (const ContasGerencia::Rubrica& h : ContasGerencia::calcula(*db, {inicial, final, de, ate})) {
            QString s = h.conta + " " + h.titulo + ":";
            for (const ContasGerencia::Folha& f : h.folhas)
                s += " " + f.numero + " " + descontos(f.iliquido, f.descontos);
            r << s + " = " + descontos(h.iliquido, h.descontos);
        }
        return r;
    }
};

const QString Pessoal = H1 + " Pessoal: 0000000007 10/0/-3/0/0 0000000012 175/5/0/0/10 0000000020 75/0/0/0/0"
                             " = 260/5/-3/0/10";
const QString Material = H2 + " Material: = 0/0/0/0/0";
const QString Rendas = H3 + " Rendas: 0000000003 80/0/0/8/0 = 80/0/0/8/0";
const QString Outro = H4 + " Outro capítulo: 0000000004 90/0/0/0/0 = 90/0/0/0/0";

} // namespace

// Which headings a range takes (each cut to the length of the bound, letter
// case aside), with the sheets of the period, signed by afecta, by kind.
TEST_F(ContasGerenciaRegra, FaixaPeriodoSinaisETipos)
{
    struct Caso {
        QString inicial, final, de, ate;
        QStringList esperado;
    };
    const Caso casos[] = {
        {"01", "01", "2026-01-01", "2026-12-31", {Pessoal, Material, Rendas}},
        {"01", "02", "2026-01-01", "2026-12-31", {Pessoal, Material, Rendas, Outro}},
        {"01.01", "01.01", "2026-01-01", "2026-12-31", {Pessoal, Material}},
        {H1.toLower(), H1, "2026-01-01", "2026-12-31", {Pessoal}},
        // Each bound cut to its own length: from 01.02 up to chapter 01.
        {"01.02", "01", "2026-01-01", "2026-12-31", {Rendas}},
        {"02", "09", "2026-01-01", "2026-12-31", {Outro}},
        // Bounds taken as they stand: "01 " sorts after every "01".
        {"01 ", "02", "2026-01-01", "2026-12-31", {Outro}},
        {"03", "09", "2026-01-01", "2026-12-31", {}},
        // Both ends of the period included.
        {"01.01", "01.01", "2026-02-01", "2026-03-10",
         {H1 + " Pessoal: 0000000007 10/0/-3/0/0 0000000012 175/5/0/0/10 = 185/5/-3/0/10", Material}},
        // A start after the end: every heading, no sheet.
        {"01.01", "01.01", "2026-12-31", "2026-01-01",
         {H1 + " Pessoal: = 0/0/0/0/0", Material}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE((c.inicial + " a " + c.final + ", " + c.de + " a " + c.ate).toStdString());
        EXPECT_EQ(calcula(c.inicial, c.final, c.de, c.ate), c.esperado);
    }
}

// Spellings of a heading that differ in case are one heading, named as its
// lines with no sheet of the period spell it; sheets are told apart by
// their exact number, ordered without regard to case.
TEST_F(ContasGerenciaRegra, CodigosEFolhasComOutraCaixa)
{
    const QString h3 = H3.toLower();
    linha({h3, "0000000099", 4, "2025-01-01"});
    linha({h3, "f-b", 5});
    linha({H3, "F-B", 7});
    linha({h3, "f-a", 1});
    EXPECT_EQ(calcula("01.02", "01.02"),
              QStringList{h3 + " Rendas: 0000000003 80/0/0/8/0 f-a 1/0/0/0/0 F-B 7/0/0/0/0 f-b 5/0/0/0/0"
                               " = 93/0/0/8/0"});
}

// A date that is no day, and a table that cannot be read, are errors.
TEST_F(ContasGerenciaRegra, Falhas)
{
    EXPECT_THROW(calcula("01", "01", "2026-02-30"), ErroBD);
    EXPECT_THROW(calcula("01", "01", "2026-01-01", ""), ErroBD);
    administra("DROP TABLE movfolha");
    EXPECT_THROW(calcula("01", "01"), ErroBD);
}
