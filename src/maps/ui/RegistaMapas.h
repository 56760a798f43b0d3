#pragma once

// The statutory maps' windows on their menu entries.
void RegistaMapas();
