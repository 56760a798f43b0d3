#pragma once

// The helper object's number formatting and rounding.
class EDivNumeros {
public:
};
