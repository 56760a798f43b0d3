#pragma once

// Registers every window and routine that the main menu opens, of every
// subsystem: the one list of what the program has. main() and the tests call
// it, so a test walks the menu exactly as the program has it.
void RegistaPrograma();
