/*
 * Runs the database repair and the integration export on the year file for the windows that offer
 * them. Both hand their work to executa, which shows the wait cursor meanwhile, reports success or
 * the error to the user and turns the outcome into a bool. No ErroBD or standard exception from
 * the work reaches the caller.
 */
#include "core/UtilitariosBaseDados.h"

#include "core/Dialogo.h"
#include "core/ErroBD.h"
#include "core/ExportacaoIntegracao.h"
#include "core/MainMod.h"
#include "core/MostraErro.h"
#include "core/Reparacao.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

#include <functional>
#include <stdexcept>

namespace {

class Ampulheta {
public:
    Ampulheta() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Ampulheta() { QGuiApplication::restoreOverrideCursor(); }
    Ampulheta(const Ampulheta&) = delete;
    Ampulheta& operator=(const Ampulheta&) = delete;
};

bool executa(const std::function<void()>& trabalho, const QString& sucesso)
{
    try {
        {
            // The inner block ends the wait cursor before the success message opens; an exception
            // leaves the block too, so the error messages also appear under the normal cursor.
            Ampulheta a;
            trabalho();
        }
        Dialogo::mensagem(Dialogo::Icone::Nenhum, sucesso);
        return true;
    } catch (const ErroBD& e) {
        MostraErro(e);
    } catch (const std::exception& e) {
        Dialogo::mensagem(Dialogo::Icone::Critico, QString::fromUtf8(e.what()));
    }
    return false;
}

} // namespace

bool ConfirmaReparacao()
{
    QMessageBox caixa(QMessageBox::Question, QStringLiteral("Reparação"),
                      QStringLiteral("Confirma a Reparação da Base de Dados ?"),
                      QMessageBox::Ok | QMessageBox::Cancel);
    caixa.button(QMessageBox::Ok)->setText(QStringLiteral("Confirma"));
    caixa.button(QMessageBox::Cancel)->setText(QStringLiteral("&Cancelar"));
    PoeIcone(&caixa);
    return Dialogo::executa(caixa) == QMessageBox::Ok;
}

bool RecuperaBaseDados()
{
    // A cancelled confirmation gives the same false as a failed repair, but without a message.
    if (!ConfirmaReparacao())
        return false;
    return executa([] { Reparacao::repara(FicheiroBaseDados); },
                   QStringLiteral("Recuperação Terminada com Sucesso ."));
}

bool ExportaIntegracao()
{
    return executa([] { ExportacaoIntegracao::exporta(FicheiroBaseDados); },
                   QStringLiteral("Exportacao efectuada com sucesso !"));
}
