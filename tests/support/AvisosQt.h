#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Collects Qt's warnings and errors (not its debug or information lines)
// while it lives; the handler it replaced comes back when it goes.
class AvisosQt {
public:
    AvisosQt();
    ~AvisosQt();
    AvisosQt(const AvisosQt&) = delete;
    AvisosQt& operator=(const AvisosQt&) = delete;

    const QStringList& lista() const { return lista_; }
    void limpa() { lista_.clear(); }

private:
    static void recebe(QtMsgType tipo, const QMessageLogContext& contexto, const QString& texto);

    QStringList lista_;
    QtMessageHandler anterior_;
    AvisosQt* exterior_;
};
