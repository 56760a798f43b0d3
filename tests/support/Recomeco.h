#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>

#include <map>

// A test process runs many cases (one process per executable or shard).
// After each case this puts back what a fresh process starts with, so that no
// case sees what an earlier one left: its windows, the sign-on state and the
// regional values, the settings store and the per-user data folder, the
// shared read connection (kept, idle, only on a server year emptied for the
// next case: arrumaFimDoCaso), the modal-box responder, the clipboard, the
// current folder and the environment.
class Recomeco : public ::testing::EmptyTestEventListener {
public:
    // Takes the state to come back to: call it where main() has set up the
    // process, before any case runs.
    Recomeco();

    void OnTestEnd(const ::testing::TestInfo& caso) override;

    // The sign-on state as a fresh process has it.
    static void limpaSessao();

private:
    void reporAmbiente() const;

    QString pasta_;
    QString dados_;
    std::map<QByteArray, QByteArray> ambiente_;
};
