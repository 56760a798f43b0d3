/*
 * Builds a fresh 2026 database for each test and fills the tables that subsidy rows refer to:
 * places, suppliers, chart headings and settings. A test then describes a document in a struct
 * whose defaults match those rows, and the insert helper writes it to movfor through the shared
 * connection pointer. That pointer is set during setup, so the helper works only after it. Preview
 * windows are closed again after each test.
 */
#pragma once

#include "AjudaJanelas.h"
#include "BaseTeste.h"

#include "core/MainMod.h"
#include "core/Montante.h"
#include "core/Sql.h"
#include "core/Transacao.h"
#include "printing/DocumentoImpressao.h"

#include <QCoreApplication>

// A signed-on year 2026 for the subsidies map: two islands, municipalities
// and parishes under them, three suppliers (one with no tax number), a
// settings record, and a helper for subsidy documents.
class MapaSubsidiosTeste : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        db = &criaBaseAno(2026);
        entraComo("01", "ANA");
        AcertaDefinicoesRegionais();
        // One commit for the whole fixture, not one a statement.
        Transacao t(*db);
        Sql::executa(*db, "INSERT INTO Ilhas (Codigo, Descricao) VALUES ('0001', 'São Miguel'), ('0007', 'Flores')");
        // Municipality code 0001 exists under both islands, so a code names a municipality only
        // together with its island. Parishes repeat 0001 in the same way and need all three codes.
        Sql::executa(*db, "INSERT INTO Concelhos (Ilha, Codigo, Descricao) VALUES ('0001', '0001', 'Ponta Delgada'), "
                          "('0001', '0002', 'Ribeira Grande'), ('0007', '0001', 'Santa Cruz')");
        Sql::executa(*db, "INSERT INTO Freguesias (Ilha, Concelho, Codigo, Descricao) VALUES "
                          "('0001', '0001', '0001', 'Fajã de Baixo'), ('0001', '0002', '0001', 'Matriz'), "
                          "('0007', '0001', '0001', 'Lajedo')");
        Sql::executa(*db, "INSERT INTO fornecedor (CODIGO, NOME, CONTRIBUINTE) VALUES "
                          "('00000001', 'Associação Cultural', '501234567'), "
                          "('00000002', 'Clube Desportivo', '502345678'), ('00000003', 'Grupo Coral', NULL)");
        Sql::executa(*db, "INSERT INTO plano (CODIGO, TITULO, TIPOCONTA) VALUES ('01', 'Capítulo Um', 'B'), "
                          "('01.01.01.010101.A', 'Subsídios', 'M'), ('02.03.04.050607.B', 'Apoios', 'M')");
        // Cleared first so that the row inserted next is the only settings record.
        Sql::executa(*db, "DELETE FROM configura");
        Sql::executa(*db, "INSERT INTO configura (CAB1, CAB2, CAB3, CAB4, CAB5, local) VALUES ('Região Autónoma', "
                          "'Secretaria Regional', 'Direcção Regional', 'Serviço de Apoios', 'Divisão', "
                          "'Ponta Delgada')");
        t.commit();
    }
    void TearDown() override
    {
        fechaPrevisoes();
        // No event loop runs here, so objects waiting on deleteLater are destroyed by this call,
        // before the base class tears down.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        BaseTeste::TearDown();
    }

    // A test changes just the fields it is about. The default codes 0001, 0001, 0001 lead to São
    // Miguel, Ponta Delgada, Fajã de Baixo. The QVariant fields can also hold an invalid value or
    // another type.
    struct Subsidio {
        QString rubrica = QStringLiteral("01.01.01.010101.A");
        int euros = 100;
        QString data = QStringLiteral("2026-03-10");
        QString fornecedor = QStringLiteral("00000001");
        QString ilha = QStringLiteral("0001");
        QString concelho = QStringLiteral("0001");
        QString freguesia = QStringLiteral("0001");
        QVariant folhanum = QStringLiteral("0000000123");
        QVariant subsidio = 1;
        QVariant finalidade = QStringLiteral("Actividades");
        QVariant encLegal = QStringLiteral("Decreto 1/2026");
        QVariant jof = QStringLiteral("JO II 12");
    };
    void subsidio(const Subsidio& s)
    {
        // Values are bound in column order, not struct order: the amount comes before the heading.
        // Type, number, sign, situation and nature are the same for every row.
        Sql::executa(*db,
                     "INSERT INTO movfor (tipo, numero, fornecedor, data, afecta, situacao, natureza, valor, rubrica, "
                     "folhanum, Ilha, Concelho, Freguesia, EncLegal, JOF, Finalidade, Subsidio) VALUES "
                     "('FT', '1', ?, ?, '+', 'T', 'F', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                     {s.fornecedor, s.data, Montante::deUnidades(s.euros).paraBD(), s.rubrica, s.folhanum, s.ilha,
                      s.concelho, s.freguesia, s.encLegal, s.jof, s.finalidade, s.subsidio});
    }

    static void fechaPrevisoes() { AjudaJanelas::fechaPrevisoes(); }
    static const DocumentoImpressao* previsao() { return AjudaJanelas::previsao(); }

    // Null until SetUp; points to the connection criaBaseAno returns and is not deleted here.
    QSqlDatabase* db = nullptr;
};
