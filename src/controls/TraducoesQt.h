#pragma once

// Qt's own texts (file and printer dialogs, the context menus of text
// fields, the standard buttons) in Portuguese. The European catalogue is
// searched first; the Brazilian one fills what it lacks. The program's own
// texts are Portuguese already and need none. Returns how many catalogues
// were loaded (none is not an error: the dialogs then read in English).
int instalaTraducoesQt();
