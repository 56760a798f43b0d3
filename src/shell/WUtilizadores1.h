#pragma once

#include "core/MenuAcessos.h"
#include "core/Utilizadores.h"

#include <QDialog>
#include <QSqlDatabase>

#include <array>
#include <optional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

// One user created (mode 1) or changed (mode 2): login, the password typed
// twice, the heading prefix with its switch, and the 21 rights boxes. Only a
// manager may open the rights tab; the save rule refuses what the signed-on
// user may not do, whatever the dialog shows.
class WUtilizadores1 : public QDialog {
    Q_OBJECT
public:
    enum Modo { Criar = 1, Alterar = 2 };

    WUtilizadores1(Modo modo, QSqlDatabase& db, QWidget* parent = nullptr);

    // A new user: only the code, which cannot be edited.
    void novo(const QString& codigo);
    // A user to change, as its row was loaded, its boxes set through the box
    // rules. The save writes the row only if it is still as loaded.
    void preenche(const RegistoCarregado& registo);

    // "&Actualizar": checks the passwords and saves; true when saved (the
    // dialog is then closed). When the save is refused the dialog stays open
    // with what was typed.
    bool Actualiza();
    // Closes without saving.
    void Fecha();

    // Ticks or unticks a rights box as a click does.
    void marca(int slot, bool marcada);
    const MenuAcessos::Caixas& caixas() const { return caixas_; }

    QTabWidget* SSTab1;
    QLineEdit* Codigo;
    QLineEdit* Login;
    QLineEdit* Password;
    QLineEdit* ConfPassword;
    QLineEdit* BasePlano;
    QCheckBox* l_activo;
    std::array<QCheckBox*, MenuAcessos::Slots> Acessos;
    QPushButton* cmdActualizar;
    QPushButton* cmdFechar;

protected:
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    QWidget* criaPropriedades();
    QWidget* criaAcessos();
    void mostraCaixas();

    Modo modo_;
    QSqlDatabase& db_;
    Utilizadores::Operador operador_;
    std::optional<RegistoCarregado> carregado_; // the row being changed
    MenuAcessos::Caixas caixas_{};
};
