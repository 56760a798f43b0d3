#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>
#include <vector>

// One row of the contacts picker: a contact with its first internet
// address, or a group with its members' addresses joined by ", ".
struct ContactoVCard {
    QString nome;
    QString email; // "" when there is no internet address
    bool grupo = false;
};

// Reads the contacts of a vCard file (versions 2.1, 3.0 and 4.0): folded
// lines, quoted-printable values and their character sets, UTF-8 by
// default. Groups are cards of KIND:group (or the X-ADDRESSBOOKSERVER-KIND
// form); a member is "mailto:" and an address, or "urn:uuid:" and the UID of
// a contact of the file.
namespace LeituraVCard {

// Why a file could not be read: the file error's number and its text.
class Erro : public std::runtime_error {
public:
    Erro(int numero, const QString& descricao);
    int numero;
    QString descricao;
};

// Every contact and group of the file, in its order, listed or not.
std::vector<ContactoVCard> le(const QByteArray& dados);
// Throws Erro when the file cannot be read.
std::vector<ContactoVCard> leFicheiro(const QString& caminho);

} // namespace LeituraVCard
