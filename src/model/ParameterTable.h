#pragma once
// Where every parameter of the unit lives in its 1700-byte parameter memory.

#include <array>
#include <cstdint>

namespace orvo {

struct ParamRow {
    uint8_t symbol = 0;       // device symbol on the wire; 0 = not exchanged by itself
    uint8_t elementSize = 0;  // bytes of one element
    uint8_t count = 0;        // number of elements
    uint16_t id = 0;          // parameter id: high byte page, low byte item
    uint16_t offset = 0;      // image offset of element 0
    uint8_t stride = 0;       // distance between elements of a record row
    uint8_t transfer = 0;     // 1 = block exchanged with the unit under its symbol
    uint8_t record = 0;       // 1 = parameter carried by the record stream
};

constexpr int kParamRowCount = 69;
constexpr int kImageSize = 1700;

// Parameter ids that are not rows of the table.
constexpr uint16_t kVersionRecordId = 0x0001;
constexpr uint16_t kEndRecordId = 0xFFFF;

const std::array<ParamRow, kParamRowCount>& parameterTable();

// Index of the first row with this id, or -1.
int findRow(uint16_t id);
// Copies the row and returns true; leaves `out` untouched for an unknown id.
bool getRow(uint16_t id, ParamRow& out);

// Image offset of element `index` (counted from 0) of a record row, or -1 when the index
// is outside the row. A row with one element ignores the index.
int elementOffset(const ParamRow& row, int index);

// Walks the rows that carry one flag, in table order. Each walker has its own cursor, so
// a transfer walk and a record walk may interleave.
class RowCursor {
public:
    enum class Kind { Transfer, Record };
    explicit RowCursor(Kind kind) : kind_(kind) {}
    // Restart puts the cursor back on row 0 first. Returns false once no further row matches;
    // the cursor then stays at the end until the next restart.
    bool next(bool restart, ParamRow& out);

private:
    Kind kind_;
    int position_ = 0;
};

}  // namespace orvo
