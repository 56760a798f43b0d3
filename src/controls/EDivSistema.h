#pragma once

// The helper object's printer, display and system helpers.
class EDivSistema {
public:
};
