#pragma once

#include <QString>
#include <QStringList>

// A role of the test server that a case makes for itself, beside the run's
// (an administrator who is no superuser, a second workstations' role),
// named for the case's process so that the runs beside it make their own,
// with a password of its own; dropped when the case ends.
class PapelEnsaio {
public:
    // `atributos` as CREATE ROLE takes them ("LOGIN CREATEDB"); `papeis`,
    // the roles it is made a member of.
    PapelEnsaio(const QString& nome, const QString& atributos, const QStringList& papeis);
    ~PapelEnsaio();
    PapelEnsaio(const PapelEnsaio&) = delete;
    PapelEnsaio& operator=(const PapelEnsaio&) = delete;

    const QString& nome() const { return nome_; }
    // Takes `papel` away from it (as the server's superuser).
    void tira(const QString& papel) const;
    // The server year at `local` as this role signs on to it.
    QString local(const QString& local) const;

private:
    QString nome_;
    QString senha_;
};
