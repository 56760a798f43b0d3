#pragma once

// The helper object's keyboard, focus and form helpers.
class EDivTeclado {
public:
};
