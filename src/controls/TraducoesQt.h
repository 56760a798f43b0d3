#pragma once

// Qt's own texts (file and printer dialogs, the context menus of text
// fields, the standard buttons) in Portuguese. The European catalogue is
// searched first; the Brazilian one fills what it lacks. The program's own
// texts are Portuguese already and need none. The catalogues are read when
// the first of Qt's texts is asked for; one that is missing is not an error
// (its texts then read in English).
void instalaTraducoesQt();
