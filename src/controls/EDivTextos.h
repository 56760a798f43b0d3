#pragma once

// The helper object's strings, option lists and SQL builders.
class EDivTextos {
public:
};
