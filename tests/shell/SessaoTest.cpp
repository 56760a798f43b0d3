/*
 * Checks which menus the main window leaves enabled after a user signs on with a given rights
 * string. The fixture creates the 2026 database, and its helper sets the current user before it
 * opens the session and hands over the window.
 */
#include "BaseTeste.h"

#include "core/MainMod.h"
#include "core/MenuAcessos.h"
#include "shell/Sessao.h"
#include "shell/WOrvandel.h"

#include <QAction>

#include <memory>

namespace {

class SessaoEntra : public BaseTeste {
protected:
    void SetUp() override
    {
        BaseTeste::SetUp();
        criaBaseAno(2026);
    }
    // Signs on as the user with the rights string; the main window opened.
    std::unique_ptr<WOrvandel> entra(const QString& codigo, const QString& nome, const QString& acessos)
    {
        entraComo(codigo, nome);
        Sessao::entra(acessos);
        // The caller owns the window, so each pass of the loop destroys it before the next
        // sign-on.
        return std::unique_ptr<WOrvandel>(WOrvandel::instancia());
    }
};

} // namespace

TEST_F(SessaoEntra, SoOFornecedorMantemTodosOsMenus)
{
    // Box 0 answers for slot 1. The vendor's name under code 05 gets slot 1 alone, so the name
    // does not open every menu without code 00.
    MenuAcessos::Caixas soTabelas{};
    soTabelas[0] = true;
    const QString acessos = MenuAcessos::texto(soTabelas);
    struct Caso {
        const char* codigo;
        const char* nome;
        bool todos;
    };
    for (const Caso& c : {Caso{"00", "NALVO", true}, Caso{"05", "NALVO", false}, Caso{"01", "SUPERVISOR", false}}) {
        auto principal = entra(c.codigo, c.nome, acessos);
        ASSERT_NE(principal, nullptr);
        for (int k = 1; k <= MenuAcessos::Slots; ++k) {
            EXPECT_EQ(principal->accao(MenuAcessos::slot(k).menu)->isEnabled(), c.todos || k == 1)
                << c.codigo << " " << c.nome << " " << k;
        }
    }
}
