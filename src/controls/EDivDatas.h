#pragma once

// The helper object's dates and regional formats.
class EDivDatas {
public:
};
