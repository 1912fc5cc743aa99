#include "commands/operand_filter.h"

#include <algorithm>
#include <new>

#include "commands/operand_commands.h"
#include "model/operand_table.h"
#include "commands/zoning_modes.h"
#include "indicators/thread_pool.h"

namespace kab {

namespace {

constexpr const char* kFilterCaption = "Filtraggio operando";

// Copies the cells of `members` between a block of all comuni (`whole`,
// numCom rows) and one of the members only (`part`), in either direction.
// The members' rows are copied side by side on the pool.
template <bool toPart>
void copyMembers(const Block& from, Block& to, int type, int numCom, int numArt, const std::vector<int>& members) {
  const std::size_t n = numCom, v = members.size(), arts = numArt;
  if (type == 0) {
    for (std::size_t g = 0; g < v; ++g)
      for (std::size_t a = 0; a < arts; ++a) {
        const std::size_t i = members[g];
        if constexpr (toPart)
          to[g * arts + a] = from[i * arts + a];
        else
          to[i * arts + a] = from[g * arts + a];
      }
    return;
  }
  parallelFor(static_cast<int>(v), leastRows(static_cast<long long>(arts * v)), [&](int first, int last) {
    for (std::size_t g = first; g < static_cast<std::size_t>(last); ++g) {
      const std::size_t i = members[g];
      for (std::size_t a = 0; a < arts; ++a) {
        const std::size_t wholeRow = (i * arts + a) * n, partRow = (g * arts + a) * v;
        for (std::size_t m = 0; m < v; ++m) {
          if constexpr (toPart)
            to[partRow + m] = from[wholeRow + members[m]];
          else
            to[wholeRow + members[m]] = from[partRow + m];
        }
      }
    }
  });
}

std::size_t blockSize(int type, std::size_t rows, int numArt) {
  return type == 0 ? rows * numArt : rows * numArt * rows;
}

}  // namespace

std::vector<int> zoneMembers(const std::vector<int>& zonIndex, int numCom, int zone) {
  std::vector<int> members;
  for (int k = 0; k < numCom; ++k)
    if (zonIndex[k] == zone) members.push_back(k);
  return members;
}

Block narrowOperand(const Block& values, int type, int numCom, int numArt, const std::vector<int>& members) {
  Block part(blockSize(type, members.size(), numArt), 0.0f);
  copyMembers<true>(values, part, type, numCom, numArt, members);
  return part;
}

Block widenOperand(const Block& values, int type, int numCom, int numArt, const std::vector<int>& members) {
  Block whole(blockSize(type, numCom, numArt), 0.0f);
  copyMembers<false>(values, whole, type, numCom, numArt, members);
  return whole;
}

int ConvertToFilter(Kab& kab, Ui& ui) {
  Zoning zoning;
  if (!chooseZoning(ui, kab, zoning)) return 0;
  kab.filterExt = zoning.extension;
  kab.numFilter = static_cast<int>(zoning.names.size());
  kab.zonNames = std::move(zoning.names);
  kab.zonIndex = std::move(zoning.zonIndex);
  for (int s = 0; s < kab.numOp; ++s) kab.zonFilter[s] = -1;
  kab.zonType = 2;
  return 1;
}

void ApplyFilter(Kab& kab, Ui& ui, int index) {
  const int s = index;
  if (s < 0 || s >= kab.numOp) return;
  const std::size_t zones = std::min<std::size_t>(static_cast<std::size_t>(kab.numFilter), kab.zonNames.size());
  const int choice = ui.Filter(NameList(kab.zonNames.begin(), kab.zonNames.begin() + zones));
  if (choice == 0) return;
  const int f = choice - 2, old = kab.zonFilter[s];
  if (f == old) return;
  if (old != -1 && f != -1) {
    ui.messageBox("Passare prima attraverso un\nfiltraggio nullo !", kFilterCaption, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  const bool narrow = old == -1;
  const std::vector<int> members = zoneMembers(kab.zonIndex, kab.numCom, narrow ? f : old);
  const int rows = narrow ? static_cast<int>(members.size()) : kab.numCom;
  // A whole operand holds every comune, a filtered one its zone's: else the
  // copy would read outside the block.
  if (kab.numRows[s] != (narrow ? kab.numCom : static_cast<int>(members.size()))) {
    ui.messageBox("Errore interno:\nFiltraggio\nRighe dell'operando", "", MB_OK | MB_ICONHAND);
    return;
  }
  bool noMemory = false;
  {
    WaitCursor wait(ui);
    try {
      const Block& values = *kab.dataMatrix[s];
      const int type = kab.dataType[s], arts = kab.numArt[s];
      auto block = std::make_shared<Block>(narrow ? narrowOperand(values, type, kab.numCom, arts, members)
                                                  : widenOperand(values, type, kab.numCom, arts, members));
      // The names follow the new filter state; they are made before anything is replaced.
      kab.zonFilter[s] = f;
      std::shared_ptr<NameList> rowNames, columnNames = kab.columnNames[s];
      try {
        rowNames = std::make_shared<NameList>(rowNamesFor(kab, s));
        if (type == 1) columnNames = std::make_shared<NameList>(columnNamesFor(kab, s, rows));
      } catch (const std::bad_alloc&) {
        kab.zonFilter[s] = old;
        throw;
      }
      kab.dataMatrix[s] = block;
      kab.rowNames[s] = rowNames;
      kab.columnNames[s] = columnNames;
      kab.numRows[s] = rows;
      SpreadWndStruct data;
      data.numRows = data.maxRows = rows;
      data.numColumns = data.maxColumns = type == 0 ? arts : arts * rows;
      data.columnNames = columnNames;
      data.rowNames = rowNames;
      data.values = block;
      data.allowFloats = true;
      // Indicator results and articulated operands stay read-only when filtered too.
      data.readOnly = kab.dataReadOnly[s];
      ui.setSpread(kab.dataWindow[s], data);
    } catch (const std::bad_alloc&) {
      noMemory = true;
    }
  }
  if (noMemory) reportNoMemory(ui, kFilterCaption);
}

}  // namespace kab
