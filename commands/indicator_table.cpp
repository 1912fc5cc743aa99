/*
 * Describes every indicator command by one descriptor: the operands it takes, the shape of its
 * result, the routine, list or steps that do the work, the question asked first and the guide's
 * texts. A command is looked up with findIndicator, checked against the operands held with
 * operandsFit, asked about with askQuestion, and its answer is stored by takeAnswer. The answer
 * has to be stored before the routine or list runs, because it travels through the session state
 * in Kab and not as an argument. The table is built once and never changes afterwards, so pointers
 * into it may be kept.
 */
#include "commands/indicator_table.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "commands/main_menu.h"
#include "commands/routine_calls.h"
#include "commands/typed_numbers.h"
#include "core/thread_pool.h"

// Each descriptor names only the fields it sets; the rest keep their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace kab {

namespace {

// Short names so that the inputs of an entry read as a signature: {R, P} is a Relazionale operand
// followed by a Puntuale one. The order counts, as operandsFit compares the types place by place,
// and {P, R} is a different requirement.
constexpr int P = kPuntuale, R = kRelazionale;
constexpr IndicatorKind List = IndicatorKind::List, Composite = IndicatorKind::Composite,
                        Setting = IndicatorKind::Setting;
// Gives the result as many rows as the filter zoning has zones, instead of the rows of operand 1.
// The dispatcher then also switches the program to the per-macrozone mode and closes the window of
// operand 1, so a routine marked with it leaves its result as the only operand.
constexpr ResultRows FilterZones = ResultRows::FilterZones;
// How many articulations the result gets. With an operand 1 of 4 articulations and an operand 2 of
// 6, One gives 1, FirstLessOne 3, SecondOperand 6, and an entry that sets none gets 4.
// FirstLessOne needs an operand 1 of at least two articulations, or the result would have none,
// and SecondOperand needs a command with at least two inputs.
constexpr ResultArts One = ResultArts::One, FirstLessOne = ResultArts::FirstLessOne,
                     SecondOperand = ResultArts::SecondOperand;

using namespace routine_calls;

// Per articulation, the mean of the Z x Z values, in the style of MinMaxMat.
// The switches leave values out as they do for the matrix totals and means:
// the diagonal, the zeros; the mean of no value is 0.
std::vector<std::string> globalMatrixMean(const Kab& kab) {
  // Operand 1 must be there and be Relazionale before this reads it; StatisticLines sees to that
  // by calling operandsFit first. The block is only read, through a reference, so a large matrix
  // is not copied.
  const Block& a = *kab.operands[0].dataMatrix;
  // The size comes from the operand itself and not from the program's current zoning. The block
  // holds numRows x numRows values for each articulation: 100 zones and 3 articulations make
  // 30,000 floats.
  const int numRows = kab.operands[0].numRows, numArt = kab.operands[0].numArt;
  // The switches are ints in the session state, set to 1 or 0 by SetSwitch. They are read once
  // here, before the work is shared out, so every articulation is averaged under the same two
  // settings.
  const bool ignoreDiag = kab.ignoreDiag, ignoreNull = kab.ignoreNull;
  std::vector<std::string> lines;
  // Used only after the parallel part, on the calling thread. The lambda below captures by
  // reference and could reach this one buffer from several threads at once, so the text must not
  // be formatted there.
  char line[128];
  // One float sum per articulation, in storage order; the articulations run
  // side by side on the pool. A float sum of floats rounds once per addition, as
  // the double sum rounded to float does.
  std::vector<float> sums(numArt, 0.0f);
  // long long because the number of values grows with the square of the zones: 50,000 zones have
  // 2,500,000,000 pairs, more than an int can hold.
  std::vector<long long> counts(numArt, 0);
  // The sum waits on each addition: the rows further on of its articulation
  // are fetched ahead meanwhile, as the machine does not across its pages.
  constexpr int kAhead = 2;  // rows
  // 16 floats of 4 bytes are 64 bytes, the usual size of a cache line, so one fetch per 16 values
  // is enough. The number sets only how often a fetch is asked for: the sum does not depend on it,
  // because the values are added one by one in the same order.
  constexpr int kLine = 16;  // floats
  // The articulation is the unit that is shared out: each is summed from its first value to its
  // last by one worker, so the result does not depend on how many threads there are. Cutting one
  // articulation into parts would change the order of the float additions and with it the last
  // digits. For the same reason a matrix of a single articulation is summed by one worker,
  // whatever its size. The cost handed to leastRows is widened before the multiplication, as Z x Z
  // can pass the range of an int.
  parallelFor(numArt, leastRows(static_cast<long long>(numRows) * numRows), [&](int first, int last) {
    // The range is half open, [first, last), and no two workers get the same v, so the writes to
    // sums[v] and counts[v] further down need no lock.
    for (int v = first; v < last; ++v) {
      // Local to the articulation while its rows are added up and stored only at the end, so the
      // workers do not keep writing to neighbouring elements of one vector, which would make their
      // caches pass the same line back and forth.
      float sum = 0;
      long long count = 0;
      // The rows of one articulation do not lie next to each other in the block: between row i and
      // row i + 1 of articulation v come the rows of the other articulations. Going by origin zone
      // keeps the additions in storage order all the same.
      for (int i = 0; i < numRows; ++i) {
        // The block is ordered by origin, then articulation, then destination, so value (i, j) of
        // articulation v is at (i * numArt + v) * numRows + j. With 3 zones and 2 articulations, i
        // = 1 and v = 1 start at (1 * 2 + 1) * 3 = 9, and j = 2 is at 11. The index is computed as
        // size_t: 8,000 zones with 40 articulations reach 2,560,000,000, beyond an int.
        const float* row = &a[(static_cast<std::size_t>(i) * numArt + v) * numRows];
        // The same articulation's row two origins further on, which lies kAhead * numArt * numRows
        // floats away: with 3 zones and 2 articulations, 12 floats, from index 0 to index 12. In
        // the last two rows there is nothing that far ahead, so the pointer falls back on the row
        // itself, and no address past the end of the block is formed.
        const float* ahead = i + kAhead < numRows ? row + static_cast<std::size_t>(kAhead) * numArt * numRows : row;
        // Kept apart from the general loop because no value has to be compared here. Both ways
        // have to give the same sum when no value is left out, so a change to the order or the
        // type of the additions belongs in both.
        if (!ignoreDiag && !ignoreNull) {  // every value, nothing to test
          int j = 0;
          // Takes whole groups of 16 only. With 40 zones the groups start at 0 and 16, the test
          // stops at 32 because 32 + 16 is more than 40, and the loop after it adds values 32 to
          // 39.
          for (; j + kLine <= numRows; j += kLine) {
            // Only a hint to the processor: it reads nothing into the program and changes no
            // value, so it can be left out or moved without touching the result.
            __builtin_prefetch(ahead + j);
            // Adds the 16 values one after the other into the same float. Splitting them over
            // several partial sums would run faster, but it rounds in other places and would no
            // longer give the figure that a plain loop over the row gives.
            for (int k = j; k < j + kLine; ++k) sum = sum + row[k];
          }
          // The values after the last whole group, from none up to 15. With fewer than 16 zones
          // this loop does all the work. j is declared outside the loop above so that it carries
          // on from there.
          for (; j < numRows; ++j) sum = sum + row[j];
          // Every value of the row counts here, zeros and diagonal included, so the count goes up
          // by the whole row at once.
          count += numRows;
          // Goes on to the next origin, so that the tested loop below does not add the same row a
          // second time.
          continue;
        }
        // Asked for in a pass of its own, so that the loop below stays a plain run over j with no
        // inner grouping. Its steps start at 0 and go on below numRows, so the short group at the
        // end of the row is fetched as well.
        for (int j = 0; j < numRows; j += kLine) __builtin_prefetch(ahead + j);
        // A value left out adds +0, which leaves the sum (never -0) as it was.
        for (int j = 0; j < numRows; ++j) {
          const float x = row[j];
          // A zero on the diagonal is left out once, not twice, when both switches are on. Take
          // the 2 x 2 values 5, 0 / 3, 4: with no switch the mean is 12 / 4 = 3; without the
          // diagonal it is (0 + 3) / 2 = 1.5; without zeros it is 12 / 3 = 4; with both only the 3
          // is left and the mean is 3. The comparison with 0 is exact, so a very small value still
          // counts.
          const bool out = (ignoreDiag && i == j) || (ignoreNull && x == 0.0f);
          sum = sum + (out ? 0.0f : x);
          // The sum alone cannot tell a value that was left out from a zero that counts, since
          // both add nothing. The difference between the two is kept only here, in the divisor of
          // the mean.
          count += out ? 0 : 1;
        }
      }
      // Stored once per articulation, after its last row. The vectors have their full length
      // before the workers start and are never resized, so the elements stay where they are while
      // several threads write to them.
      sums[v] = sum;
      counts[v] = count;
    }
  });
  // Back on the calling thread, after all the sums are in. The lines are made in articulation
  // order, whichever worker finished first, and each articulation gives exactly two: its name and
  // its mean.
  for (int v = 0; v < numArt; ++v) {
    // snprintf writes at most 127 characters and the closing zero, so a longer name is cut, and
    // its closing bracket with it, rather than running past the buffer.
    std::snprintf(line, sizeof line, "<%s>", kab.operands[0].dataNames[v].c_str());
    lines.push_back(line);
    // The test for no value comes first because 0 / 0 would print as "nan"; it happens, for
    // instance, when zeros are left out of a matrix of zeros. The division is made in double,
    // since a float does not hold every count exactly: 4,999 zones have 24,990,001 pairs, an odd
    // number above 16,777,216 that a float would round. Only the quotient goes back to single
    // precision.
    const float mean = counts[v] == 0 ? 0.0f : static_cast<float>(double(sums[v]) / double(counts[v]));
    // %f takes a double, hence the cast; it adds no digits to the mean, which is already rounded
    // to float. The buffer is large enough for any float: the largest has 39 digits before the
    // point, which with the sign, the point, six decimals and the label makes 57 characters.
    std::snprintf(line, sizeof line, "   Media: %f", double(mean));
    lines.push_back(line);
  }
  return lines;
}

// ---- Further conditions on the articulation counts A0, A1, A2 and the zoning mode ----

// Operand 1 of one articulation. The mobility commands and the
// redistribution read it as one Z x Z matrix: its first Z*Z values, which are
// one articulation only when there is one.
const Condition oneArticulation{[](const Kab& kab) { return kab.operands[0].numArt == 1; },
                                "il 1^ operando di una articolazione"};
// The change between consecutive articulations needs a pair to compare. An operand of 3
// articulations gives 2 changes; one of a single articulation would give a result of none, which
// is why the count must be above 1 and not merely above 0.
const Condition severalArticulations{[](const Kab& kab) { return kab.operands[0].numArt > 1; },
                                     "il 1^ operando di piu' articolazioni"};
// For the commands where operand 2 is one value per zone, such as the quantity Pj of the
// accessibilities. Operand 1 may still have several articulations, and each of them is combined
// with that same vector. The test reads operands[1], so it belongs only in entries with at least
// two inputs.
const Condition secondOfOne{[](const Kab& kab) { return kab.operands[1].numArt == 1; },
                            "il 2^ operando di una articolazione"};
// For the commands that match articulation v of operand 1 with articulation v of operand 2. Only
// the number is compared, not the names: two operands of 3 articulations each fit even if their
// articulations are called differently or stand in another order, and they are matched by
// position.
const Condition sameArticulations{[](const Kab& kab) { return kab.operands[1].numArt == kab.operands[0].numArt; },
                                  "il 2^ operando con tante articolazioni quante il 1^"};
// For three inputs: the first two are matched articulation by articulation, and the third gives
// one value per zone that serves them all. It looks only at the counts and not at the types, so it
// suits the costs per head, with inputs {R, R, P}, as well as the surplus of the services, with
// inputs {R, P, P}.
const Condition perHeadArticulations{
    [](const Kab& kab) { return kab.operands[1].numArt == kab.operands[0].numArt && kab.operands[2].numArt == 1; },
    "il 2^ operando con tante articolazioni quante il 1^ e il 3^ di una articolazione"};
// Leaves operand 1 free: each of its articulations gives one articulation of the result, all of
// them with the same matrix of costs and the same population. An operand 1 of 4 articulations with
// a matrix of one and a population of one gives a result of 4.
const Condition secondAndThirdOfOne{
    [](const Kab& kab) { return kab.operands[1].numArt == 1 && kab.operands[2].numArt == 1; },
    "il 2^ e il 3^ operando di una articolazione"};
// Here the weights of operand 3 have to match the costs of operand 2, while operand 1 is one value
// per zone. The result then takes its number of articulations from operand 2, which this test has
// made equal to that of operand 3: 1, 5 and 5 articulations give a result of 5.
const Condition firstOfOneSecondAsThird{
    [](const Kab& kab) { return kab.operands[0].numArt == 1 && kab.operands[1].numArt == kab.operands[2].numArt; },
    "il 1^ operando di una articolazione e il 3^ con tante articolazioni quante il 2^"};
// For the calibrations, which set one matrix of flows against one matrix of distances or times. A
// matrix of several articulations has to be brought to one before they can run.
const Condition firstAndSecondOfOne{
    [](const Kab& kab) { return kab.operands[0].numArt == 1 && kab.operands[1].numArt == 1; },
    "il 1^ e il 2^ operando di una articolazione"};
// For the supply and demand ratios: one matrix of distances, one supply and one demand. As their
// result has one articulation too, there is nothing to match by position and every count has to be
// 1.
const Condition allOfOne{[](const Kab& kab) {
                           return kab.operands[0].numArt == 1 && kab.operands[1].numArt == 1 &&
                                  kab.operands[2].numArt == 1;
                         },
                         "il 1^, il 2^ e il 3^ operando di una articolazione"};
// Zoning mode 2 with operand 1 whole: its result is per zone of the filter zoning.
const Condition wholeInFilterMode{
    [](const Kab& kab) { return kab.zonType == kPerComuneFiltered && kab.operands[0].zonFilter == -1; },
    "il modo per comune filtrato su macrozone, con il 1^ operando non filtrato", true};

// "Seleziona m^ Articolazione": operand 1 has an articulation m.
template <int m>
bool hasArticulationTest(const Kab& kab) {
  // The condition counts from 1, while the selArt routine paired with it in the table counts from
  // 0: hasArticulation<3>() stands beside selArt<SelArt, 2>. The two numbers and that of
  // selectionGuide have to move together. An operand of 2 articulations is refused by m = 3, so
  // index 2 is not read from a block that holds only 0 and 1.
  return kab.operands[0].numArt >= m;
}
template <int m>
Condition hasArticulation() {
  // The number is part of the type of the test, so hasArticulationTest<m> is a plain function that
  // needs no captured state. The words beside it are made from the same m, so the text and the
  // test cannot drift apart: m = 3 gives "il 1^ operando di almeno 3 articolazioni".
  return {hasArticulationTest<m>, "il 1^ operando di almeno " + std::to_string(m) + " articolazioni"};
}

// The guide of "Seleziona m^ Articolazione"; its texts live for the run.
template <int m>
IndicatorGuide selectionGuide() {
  // Needed only while the static strings below are made, on the first call for this m. Each m is a
  // function of its own with its own set of strings, so the ten selections do not overwrite one
  // another's texts.
  const std::string nth = std::to_string(m);
  // The guide is handed the address of the characters and not the string, so the string has to
  // outlive this function. Were it an ordinary local, the descriptor would keep pointing at memory
  // that is already released.
  static const std::string measures = "Estrae la " + nth + "^ articolazione del 1^ operando, come operando a sé.";
  // The digits stand where the general formula has its index v: for m = 3 it reads "Ri = Xi3".
  static const std::string formula = "Ri = Xi" + nth;
  // The first selection names no least number of articulations, since an operand that has any at
  // all will do; from the second on the text tells the same minimum that hasArticulation<m> tests.
  static const std::string operands =
      m == 1 ? "1^ operando Puntuale: Xiv." : "1^ operando Puntuale di almeno " + nth + " articolazioni: Xiv.";
  // Filled by position: measures, formula, operands, units, result. All five are texts, so two of
  // them exchanged would still compile and would show up only as a guide with the wrong words
  // under a label.
  return {measures.c_str(), formula.c_str(), operands.c_str(), "le unità dei valori.",
          "Puntuale, una articolazione: i valori copiati tali e quali."};
}

// ---- The questions asked before a command runs ----

constexpr const char* kIterationsCaption = "Redistribuzione Marginali";

// ---- Settings ----

// The value of switch `command`: the diagonal's, or the zeros'.
int& switchOf(Kab& kab, int command) {
  // Gives the field itself and not its value, so toggle can read it and SetSwitch can write it
  // through the same choice. Only the two switch commands may be passed: whatever is not the
  // diagonal's command is taken as the zeros' one.
  return command == CMD_IGNORE_DIAG ? kab.ignoreDiag : kab.ignoreNull;
}

// The last parameter has no name because it is not needed: every setting is called with the same
// three arguments, and the command number matters only to toggle, which serves two commands.
void editCoefficients(Kab& kab, Ui& ui, int) {
  ui.DistCoef(kab.coefficients);
}
// The menu item of a switch turns it over.
void toggle(Kab& kab, Ui& ui, int command) {
  // Goes by what is stored and not by the tick in the menu: 0 turns on and any other value turns
  // off. The change is left to SetSwitch, so the stored value and the tick are always changed
  // together, whether by a click or by a direct call.
  SetSwitch(kab, ui, command, switchOf(kab, command) == 0);
}

// The composite commands after their first step: normalise, take the row
// median, normalise again, dropping each input once it is used.
std::vector<int> compositeAfter(int first) {
  // With inputs A and B and first result X the operands go A B, A B X, B X, X; then X N after the
  // first normalisation, N, N M after the median, M, M Z, and Z alone at the end. Two drops follow
  // the first step because it takes two inputs; one with another number would need another chain.
  // The drops are not only tidying: operandsFit wants the exact number of operands, so a
  // normalisation that found three would end the chain. The second normalisation is needed because
  // medians may stay below 1: rows 0.5, 1 and 1, 0.5 both give 0.75, which becomes 1.
  return {first,       kDropFirst, kDropFirst,        CMD_NORM_ZERO_MAX, kDropFirst,
          CMD_MEDIANO, kDropFirst, CMD_NORM_ZERO_MAX, kDropFirst};
}

// Each entry has to agree with its routine, which nothing here can check: the dispatcher makes the
// result's block from resultType, rows and arts before the routine fills it. For 100 zones and 3
// articulations that is 300 floats for a Puntuale result and 30,000 for a Relazionale one. A
// command number may appear once, since findIndicator stops at the first entry it meets. The
// fields must be named in the order in which the descriptor declares them, as the language
// requires.
std::vector<IndicatorDescriptor> buildTable() {
  // "Omogeneità Composta" has one drop fewer than the other chains: its first step gives a result
  // per macrozone, and the dispatcher removes the input of such a step itself. Its operands go X,
  // H, H N, N, N M, M. Another drop after the first step would remove H and leave the
  // normalisation nothing to work on. "Accessibilità Gaussiana" is run by the same adapter as the
  // commands with a limit but asks no question, because its formula uses only β.
  return {
      {.command = CMD_PERC_COL,
       .menuText = "Percentuale di &Colonna",
       .inputs = {P},
       .resultType = P,
       .routine = art0<PercCol>,
       .guide = {.measures =
                     "La quota di ogni zona sul totale della colonna, articolazione per articolazione, in percentuale.",
                 .formula = "Riv = 100 · Xiv / Σk Xkv",
                 .operands = "1^ operando Puntuale: Xiv, il valore della zona i nell'articolazione v (per esempio i "
                             "residenti per classe d'età).",
                 .units = "percentuale: ogni colonna somma a 100.",
                 .result = "Puntuale con le articolazioni del 1^ operando: la percentuale di ogni zona sul totale "
                           "della sua colonna."}},
      {.command = CMD_PERC_ROW,
       .menuText = "Percentuale di &Riga",
       .inputs = {P},
       .resultType = P,
       .routine = art0<PercRow>,
       .guide =
           {.measures =
                "La composizione di ogni zona: la quota di ogni articolazione sul totale della riga, in percentuale.",
            .formula = "Riv = 100 · Xiv / Σu Xiu",
            .operands = "1^ operando Puntuale: Xiv, il valore della zona i nell'articolazione v (per esempio gli "
                        "addetti per settore).",
            .units = "percentuale: ogni riga somma a 100.",
            .result = "Puntuale con le articolazioni del 1^ operando: la percentuale di ogni articolazione sul totale "
                      "della sua zona."}},
      {.command = CMD_GENERAZIONE,
       .menuText = "Mobilità (Indice di &Generazione) ",
       .inputs = {R, P},
       .resultType = P,
       .arts = One,
       .further = oneArticulation,
       .routine = zones<Generazione>,
       .guide = {.measures = "Quanti spostamenti una zona manda alle altre zone, ogni 100 unità di una sua quantità "
                             "(per esempio i residenti).",
                 .formula = "Ri = 100 · Σj≠i Fij / Pi = 100 · (Oi − Fii) / Pi",
                 .operands = "1^ operando Relazionale di una articolazione: Fij, i flussi da i a j (spostamenti, "
                             "pendolari). 2^ operando Puntuale di una articolazione: Pi, la quantità di riferimento "
                             "della zona i (residenti, attivi).",
                 .units = "percentuale: spostamenti verso le altre zone ogni 100 unità di Pi.",
                 .result = "Puntuale, una articolazione: l'indice di generazione di ogni zona; gli spostamenti interni "
                           "Fii non contano."}},
      {.command = CMD_ATTRAZIONE,
       .menuText = "Mobilità (Indice di &Attrazione) ",
       .inputs = {R, P},
       .resultType = P,
       .arts = One,
       .further = oneArticulation,
       .routine = zones<Attrazione>,
       .guide = {.measures = "Quanti spostamenti una zona riceve dalle altre zone, ogni 100 unità di una sua quantità "
                             "(per esempio gli addetti).",
                 .formula = "Rj = 100 · Σi≠j Fij / Pj = 100 · (Dj − Fjj) / Pj",
                 .operands =
                     "1^ operando Relazionale di una articolazione: Fij, i flussi da i a j. 2^ operando Puntuale di "
                     "una articolazione: Pj, la quantità di riferimento della zona j (addetti, posti di lavoro).",
                 .units = "percentuale: spostamenti dalle altre zone ogni 100 unità di Pj.",
                 .result = "Puntuale, una articolazione: l'indice di attrazione di ogni zona; gli spostamenti interni "
                           "Fjj non contano."}},
      {.command = CMD_AUTOCONT_DOM,
       .menuText = "&Autocontenimento Della Mobilità Attratta",
       .inputs = {R},
       .resultType = P,
       .arts = One,
       .further = oneArticulation,
       .routine = zones<AutoContDom>,
       .guide = {.measures =
                     "La quota degli spostamenti attratti da una zona che vengono dalla zona stessa (autocontenimento "
                     "della domanda: per il pendolarismo, i posti di lavoro della zona occupati dai suoi residenti).",
                 .formula = "Rj = 100 · Fjj / Dj, con Dj = Σi Fij (spostamenti interni compresi)",
                 .operands = "1^ operando Relazionale di una articolazione: Fij, i flussi da i a j; Fjj sono gli "
                             "spostamenti interni alla zona j.",
                 .units = "percentuale, fra 0 e 100.",
                 .result = "Puntuale, una articolazione: per ogni zona la percentuale interna dei flussi che attrae; 0 "
                           "per una zona che non attrae flussi."}},
      {.command = CMD_AUTOCONT_OFF,
       .menuText = "&Autocontenimento Della Mobilità Generata",
       .inputs = {R},
       .resultType = P,
       .arts = One,
       .further = oneArticulation,
       .routine = zones<AutoContOff>,
       .guide = {.measures =
                     "La quota degli spostamenti generati da una zona che restano nella zona stessa (autocontenimento "
                     "dell'offerta: per il pendolarismo, i residenti occupati che lavorano nel comune in cui abitano).",
                 .formula = "Ri = 100 · Fii / Oi, con Oi = Σj Fij (spostamenti interni compresi)",
                 .operands = "1^ operando Relazionale di una articolazione: Fij, i flussi da i a j; Fii sono gli "
                             "spostamenti interni alla zona i.",
                 .units = "percentuale, fra 0 e 100.",
                 .result = "Puntuale, una articolazione: per ogni zona la percentuale dei suoi spostamenti generati "
                           "che restano interni; 0 per una zona senza flussi."}},
      {.command = CMD_COMP_MOB_GEN,
       .menuText = "Composizione Mobilità &Generata",
       .inputs = {R},
       .resultType = R,
       .routine = art0<CompMobGen>,
       .guide = {.measures = "Come si compongono gli spostamenti generati da una zona: ogni flusso, per destinazione e "
                             "articolazione, rispetto a tutto ciò che la zona manda alle altre zone.",
                 .formula = "Rijv = Fijv / Σu Σk≠i Fiku",
                 .operands = "1^ operando Relazionale: Fijv, i flussi da i a j nell'articolazione v (per esempio il "
                             "motivo o il modo).",
                 .units = "rapporto, non percentuale: senza la diagonale i valori di una riga sommano a 1; sulla "
                          "diagonale Riiv confronta il flusso interno con il totale verso le altre zone.",
                 .result = "Relazionale con le articolazioni del 1^ operando."}},
      {.command = CMD_COMP_MOB_ATTR,
       .menuText = "Composizione Mobilità A&ttratta",
       .inputs = {R},
       .resultType = R,
       .routine = art0<CompMobAttr>,
       .guide = {.measures = "Come si compongono gli spostamenti attratti da una zona: ogni flusso, per origine e "
                             "articolazione, rispetto a tutto ciò che la zona riceve dalle altre zone.",
                 .formula = "Rijv = Fijv / Σu Σk≠j Fkju",
                 .operands = "1^ operando Relazionale: Fijv, i flussi da i a j nell'articolazione v.",
                 .units = "rapporto, non percentuale: senza la diagonale i valori di una colonna sommano a 1; sulla "
                          "diagonale Rjjv confronta il flusso interno con il totale dalle altre zone.",
                 .result = "Relazionale con le articolazioni del 1^ operando."}},
      {.command = CMD_COMP_MOB_INT,
       .menuText = "Composizione Mobilità &Interna",
       .inputs = {R},
       .resultType = P,
       .routine = art0<CompMobInt>,
       .guide = {.measures = "La composizione per articolazione degli spostamenti interni di ogni zona.",
                 .formula = "Riv = Fiiv / Σu Fiiu",
                 .operands = "1^ operando Relazionale: Fijv, i flussi da i a j nell'articolazione v; Fiiv sono quelli "
                             "interni alla zona i.",
                 .units = "rapporto fra 0 e 1: le articolazioni di una zona sommano a 1.",
                 .result = "Puntuale con le articolazioni del 1^ operando; 0 per una zona senza spostamenti interni."}},
      {.command = CMD_OM_SEMP,
       .menuText = "Omogeneità &Semplice",
       .inputs = {P},
       .resultType = P,
       .rows = FilterZones,
       .further = wholeInFilterMode,
       .routine = perComune<OmSemp>,
       .guide =
           {.measures = "Quanto sono omogenei i comuni di ogni macrozona rispetto all'intera regione: la varianza "
                        "interna alla macrozona sulla varianza regionale.",
            .formula = "Rzv = (Σk∈z (Xkv − x̄zv)² / nz) / (Σk (Xkv − x̄v)² / n), con x̄zv la media degli nz comuni della "
                       "macrozona z e x̄v la media degli n comuni della regione",
            .operands =
                "1^ operando Puntuale per comune, non filtrato, nel modo per comune filtrato su macrozone: Xkv, il "
                "valore del comune k nell'articolazione v; le macrozone z sono quelle della zonizzazione filtro.",
            .units = "rapporto di varianze, adimensionale: sotto 1 la macrozona è più omogenea della regione.",
            .result = "Puntuale per macrozona, con le articolazioni del 1^ operando; una macrozona senza comuni dà 0. "
                      "Il programma passa al modo per macrozona e l'operando per comune è tolto."}},
      {.command = CMD_OM_COMP,
       .menuText = "Omogeneità &Composta",
       .kind = Composite,
       .inputs = {P},
       .resultType = P,
       .further = wholeInFilterMode,
       .steps = {CMD_OM_SEMP, CMD_NORM_MIN_MAX, kDropFirst, CMD_MEDIANO, kDropFirst},
       .guide = {.measures = "Un solo indice di omogeneità per macrozona, che riassume tutte le articolazioni.",
                 .formula =
                     "R = mediana di riga (317) della normalizzazione min-max (325) dell'omogeneità semplice (309)",
                 .operands = "1^ operando Puntuale per comune, non filtrato, nel modo per comune filtrato su "
                             "macrozone, come per 309.",
                 .units = "adimensionale, fra 0 e 1.",
                 .result = "Puntuale per macrozona, una articolazione, che resta il solo operando; il programma passa "
                           "al modo per macrozona."}},
      {.command = CMD_SPEC_ZON,
       .menuText = "Specializzazione &Zonale",
       .inputs = {P},
       .resultType = P,
       .routine = art0<SpecZon>,
       .guide = {.measures = "Il quoziente di localizzazione: la quota di un'articolazione nella zona rispetto alla "
                             "sua quota nell'intera regione.",
                 .formula = "Riv = (Xiv / Ti) / (Cv / G), con Ti = Σu Xiu, Cv = Σk Xkv e G = Σk Σu Xku",
                 .operands = "1^ operando Puntuale di più articolazioni di una stessa grandezza: Xiv (per esempio gli "
                             "addetti della zona i nel settore v).",
                 .units =
                     "quoziente adimensionale: 1 come la regione, sopra 1 la zona è specializzata nell'articolazione.",
                 .result = "Puntuale con le articolazioni del 1^ operando."}},
      {.command = CMD_SPEC_REL,
       .menuText = "Specializzazione &Relativa",
       .inputs = {P},
       .resultType = P,
       .routine = art0<SpecRel>,
       .guide =
           {.measures =
                "La quota di un'articolazione nella zona rispetto alla quota media di quell'articolazione fra le zone.",
            .formula = "Riv = (Xiv / Ti) / Mv, con Ti = Σu Xiu e Mv = Σk (Xkv / Tk) / Z",
            .operands = "1^ operando Puntuale di più articolazioni di una stessa grandezza: Xiv.",
            .units = "quoziente adimensionale: 1 come la zona media.",
            .result = "Puntuale con le articolazioni del 1^ operando."}},
      {.command = CMD_SPEC_ASS,
       .menuText = "Specializzazione &Assoluta",
       .inputs = {P},
       .resultType = P,
       .arts = One,
       .routine = art0<SpecAss>,
       .guide = {.measures = "Il grado di specializzazione di ogni zona: la sua specializzazione relativa più alta fra "
                             "le articolazioni.",
                 .formula = "Ri = maxv (Xiv / Ti) / Mv, con Ti e Mv come in 312",
                 .operands = "1^ operando Puntuale di più articolazioni di una stessa grandezza: Xiv.",
                 .units = "quoziente adimensionale.",
                 .result = "Puntuale, una articolazione."}},
      {.command = CMD_PLURI_SPEC,
       .menuText = "&Plurispecializzazione",
       .inputs = {P},
       .resultType = P,
       .routine = art0<PluriSpec>,
       .guide = {.measures = "In quali articolazioni una zona è specializzata: 1 dove la sua parte del totale "
                             "regionale supera la quota media più mezza deviazione standard.",
                 .formula = "Riv = 1 se Xiv / Cv > Mv + 0,5 · σv, altrimenti 0; Cv = Σk Xkv, Mv = Σk (Xkv / Tk) / Z, "
                            "σv = √(Σk (Xkv − Cv / Z)² / Z)",
                 .operands = "1^ operando Puntuale di più articolazioni di una stessa grandezza: Xiv; Tk è il totale "
                             "della zona k. σv è la deviazione standard dei valori della colonna, nelle loro unità.",
                 .units = "0 o 1.",
                 .result = "Puntuale con le articolazioni del 1^ operando: 1 per le articolazioni di specializzazione "
                           "della zona."}},
      {.command = CMD_MED_VAR_DEV,
       .menuText = "&Media-Varianza-Dev. Std. di Colonna",
       .kind = List,
       .inputs = {P},
       .list = byArticulation<MedVarDev>,
       .guide = {.measures = "La media, la varianza e la deviazione standard di ogni colonna.",
                 .formula = "x̄v = Σi Xiv / Z; varianza = Σi (Xiv − x̄v)² / Z (della popolazione, divisore Z); "
                            "deviazione standard = √varianza",
                 .operands = "1^ operando Puntuale: Xiv.",
                 .units = "media e deviazione standard nelle unità dei valori, la varianza nel loro quadrato.",
                 .result =
                     "righe nella finestra della lista (con corvana-cli sull'uscita): «<articolazione>», «Media: ...», "
                     "«Varianza: ...», «Deviazione Standard: ...», con sei decimali; nessun operando nuovo."}},
      {.command = CMD_MIN_MAX_COL,
       .menuText = "&Valore Min-Max di Colonna",
       .kind = List,
       .inputs = {P},
       .list = byArticulationAndRow<MinMaxCol>,
       .guide = {.measures = "Il valore più piccolo e il più grande di ogni colonna, con la zona dove si trovano.",
                 .formula = "min i Xiv e max i Xiv; a parità vale la prima zona",
                 .operands = "1^ operando Puntuale: Xiv.",
                 .units = "le unità dei valori.",
                 .result = "righe nella finestra della lista (con corvana-cli sull'uscita): «<articolazione>», «Min: "
                           "valore [zona]», «Max: valore [zona]»; nessun operando nuovo."}},
      {.command = CMD_MEDIANO,
       .menuText = "Valore Me&diano di Riga",
       .inputs = {P},
       .resultType = P,
       .arts = One,
       .routine = art0<Mediano>,
       .guide = {.measures = "Il valore mediano delle articolazioni di ogni zona.",
                 .formula = "Ri = il valore centrale di Xi1 ... XiN ordinati; con N pari la media dei due centrali",
                 .operands = "1^ operando Puntuale: Xiv.",
                 .units = "le unità dei valori.",
                 .result = "Puntuale, una articolazione."}},
      {.command = CMD_SOMMA,
       .menuText = "&Somma",
       .inputs = {P, P},
       .resultType = P,
       .further = sameArticulations,
       .routine = art0<Somma>,
       .guide = {.measures = "La somma, zona per zona e articolazione per articolazione, di due operandi Puntuale.",
                 .formula = "Riv = Xiv + Yiv",
                 .operands = "1^ e 2^ operando Puntuale con le stesse articolazioni: Xiv e Yiv, nelle stesse unità.",
                 .units = "le unità dei due operandi.",
                 .result = "Puntuale con le articolazioni (e i nomi) del 1^ operando."}},
      {.command = CMD_DIFFERENZA,
       .menuText = "&Differenza",
       .inputs = {P, P},
       .resultType = P,
       .further = sameArticulations,
       .routine = art0<Differenza>,
       .guide = {.measures = "La differenza, zona per zona e articolazione per articolazione, fra due operandi "
                             "Puntuale: il 1^ meno il 2^.",
                 .formula = "Riv = Xiv − Yiv",
                 .operands = "1^ e 2^ operando Puntuale con le stesse articolazioni: Xiv e Yiv, nelle stesse unità.",
                 .units = "le unità dei due operandi.",
                 .result = "Puntuale con le articolazioni del 1^ operando."}},
      {.command = CMD_PRODOTTO,
       .menuText = "&Prodotto",
       .inputs = {P, P},
       .resultType = P,
       .further = sameArticulations,
       .routine = art0<Prodotto>,
       .guide = {.measures = "Il prodotto, zona per zona e articolazione per articolazione, di due operandi Puntuale.",
                 .formula = "Riv = Xiv · Yiv",
                 .operands = "1^ e 2^ operando Puntuale con le stesse articolazioni: Xiv e Yiv.",
                 .units = "il prodotto delle unità (per esempio abitanti × euro per abitante = euro).",
                 .result = "Puntuale con le articolazioni del 1^ operando."}},
      {.command = CMD_RAPPORTO,
       .menuText = "&Rapporto",
       .inputs = {P, P},
       .resultType = P,
       .further = sameArticulations,
       .routine = art0<Rapporto>,
       .guide = {.measures = "Il rapporto, zona per zona e articolazione per articolazione, fra due operandi Puntuale: "
                             "il 1^ diviso il 2^.",
                 .formula = "Riv = Xiv / Yiv",
                 .operands =
                     "1^ e 2^ operando Puntuale con le stesse articolazioni: Xiv il numeratore, Yiv il denominatore.",
                 .units = "il rapporto delle unità (per esempio abitanti per km²).",
                 .result = "Puntuale con le articolazioni del 1^ operando."}},
      {.command = CMD_VAR_PERC_ROW,
       .menuText = "&Variazione Percentuale di Riga",
       .inputs = {P},
       .resultType = P,
       .arts = FirstLessOne,
       .further = severalArticulations,
       .routine = art0<VarPercRow>,
       .guide =
           {.measures =
                "La variazione relativa fra articolazioni consecutive di ogni zona (per esempio fra due censimenti).",
            .formula = "Riv = (Xi,v+1 − Xiv) / Xiv, per v da 1 a N − 1",
            .operands = "1^ operando Puntuale di più articolazioni in ordine (di tempo, per esempio): Xiv.",
            .units = "rapporto, non percentuale: 0,5 è un aumento del 50%.",
            .result = "Puntuale con N − 1 articolazioni, con i nomi delle prime N − 1 del 1^ operando."}},
      {.command = CMD_MEDIO_ROW,
       .menuText = "Valore Med&io di Riga",
       .inputs = {P},
       .resultType = P,
       .arts = One,
       .routine = art0<MedioRow>,
       .guide = {.measures = "Il valore medio delle articolazioni di ogni zona.",
                 .formula = "Ri = Σv Xiv / N",
                 .operands = "1^ operando Puntuale: Xiv.",
                 .units = "le unità dei valori.",
                 .result = "Puntuale, una articolazione."}},
      {.command = CMD_MODALE_ROW,
       .menuText = "Valore Moda&le di Riga",
       .inputs = {P},
       .resultType = P,
       .arts = One,
       .routine = art0<ModaleRow>,
       .guide = {.measures = "Il valore più grande fra le articolazioni di ogni zona (il comando si chiama «modale», "
                             "ma dà il massimo).",
                 .formula = "Ri = maxv Xiv",
                 .operands = "1^ operando Puntuale: Xiv.",
                 .units = "le unità dei valori.",
                 .result = "Puntuale, una articolazione."}},
      {.command = CMD_NORM_MIN_MAX,
       .menuText = "Normalizzazione Min-Ma&x",
       .inputs = {P},
       .resultType = P,
       .routine = art0<NormMinMax>,
       .guide = {.measures = "Riporta ogni colonna fra 0 e 1: 0 al suo minimo, 1 al suo massimo.",
                 .formula =
                     "Riv = (Xiv − minv) / (maxv − minv), con minv e maxv il minimo e il massimo della colonna v",
                 .operands = "1^ operando Puntuale: Xiv.",
                 .units = "adimensionale, fra 0 e 1.",
                 .result = "Puntuale con le articolazioni del 1^ operando; una colonna costante dà 0."}},
      {.command = CMD_NORM_ZERO_MAX,
       .menuText = "Normalizzazione &Zero-Max",
       .inputs = {P},
       .resultType = P,
       .routine = art0<NormZeroMax>,
       .guide = {.measures = "Divide ogni colonna per il suo massimo, che diventa 1.",
                 .formula = "Riv = Xiv / maxv, con maxv il massimo della colonna v (un massimo 0 vale 1)",
                 .operands = "1^ operando Puntuale: Xiv.",
                 .units = "adimensionale, al più 1 con valori non negativi.",
                 .result = "Puntuale con le articolazioni del 1^ operando; una colonna di zeri resta di zeri."}},
      {.command = CMD_DIST1,
       .menuText = "Esponenziale &Articolata",
       .inputs = {R},
       .resultType = R,
       .routine = art0Coef<Dist1>,
       .guide = {.measures = "L'impedenza esponenziale di ogni distanza, articolazione per articolazione: il peso di "
                             "una relazione, che cala con la distanza.",
                 .formula = "Rijv = exp(−β(v) · Dijv)",
                 .operands =
                     "1^ operando Relazionale: Dijv, la distanza, il tempo o il costo da i a j nell'articolazione v "
                     "(per esempio il modo di trasporto); β(v) da «Coefficienti...» (--beta).",
                 .units = "adimensionale, fra 0 e 1 con distanze e β positivi; β nell'inverso dell'unità di D (per km, "
                          "per minuto).",
                 .result = "Relazionale con le articolazioni del 1^ operando: 1 a distanza 0 (e con β = 0)."}},
      {.command = CMD_DIST2,
       .menuText = "Esponenziale Totale (&1)",
       .inputs = {R},
       .resultType = R,
       .arts = One,
       .routine = art0Coef<Dist2>,
       .guide = {.measures = "Un'impedenza esponenziale unica per ogni coppia di zone, con le articolazioni pesate da "
                             "μ nell'esponente.",
                 .formula = "Rij = exp(−Σv μ(v) · β(v) · Dijv)",
                 .operands = "1^ operando Relazionale: Dijv, distanze, tempi o costi da i a j per articolazione; β(v) "
                             "e μ(v) da «Coefficienti...» (--beta, --mu).",
                 .units = "adimensionale, fra 0 e 1 con valori positivi.",
                 .result = "Relazionale, una articolazione."}},
      {.command = CMD_DIST3,
       .menuText = "Esponenziale Totale (&2)",
       .inputs = {R},
       .resultType = R,
       .arts = One,
       .routine = art0Coef<Dist3>,
       .guide = {.measures = "Un'impedenza esponenziale unica per ogni coppia di zone: la somma delle impedenze delle "
                             "articolazioni pesate da μ.",
                 .formula = "Rij = Σv μ(v) · exp(−β(v) · Dijv)",
                 .operands = "1^ operando Relazionale: Dijv, distanze, tempi o costi da i a j per articolazione; β(v) "
                             "e μ(v) da «Coefficienti...» (--beta, --mu).",
                 .units = "adimensionale; con μ che sommano a 1, fra 0 e 1.",
                 .result = "Relazionale, una articolazione."}},
      {.command = CMD_DIST4,
       .menuText = "Di &Potenza Articolata",
       .inputs = {R},
       .resultType = R,
       .routine = art0Coef<Dist4>,
       .guide = {.measures = "L'impedenza di potenza di ogni distanza, articolazione per articolazione.",
                 .formula = "Rijv = Dijv^(−β(v))",
                 .operands = "1^ operando Relazionale: Dijv, la distanza, il tempo o il costo da i a j "
                             "nell'articolazione v; β(v) da «Coefficienti...» (--beta).",
                 .units = "adimensionale; β adimensionale.",
                 .result = "Relazionale con le articolazioni del 1^ operando; una distanza 0 con β positivo dà "
                           "infinito (conviene una distanza interna positiva sulla diagonale)."}},
      {.command = CMD_DIST5,
       .menuText = "Di Potenza To&tale (1)",
       .inputs = {R},
       .resultType = R,
       .arts = One,
       .routine = art0Coef<Dist5>,
       .guide = {.measures = "Un'impedenza di potenza unica per ogni coppia di zone, con le distanze delle "
                             "articolazioni pesate da μ.",
                 .formula = "Rij = Σv (μ(v) · Dijv)^(−β(v))",
                 .operands = "1^ operando Relazionale: Dijv, distanze, tempi o costi per articolazione; β(v) e μ(v) da "
                             "«Coefficienti...» (--beta, --mu).",
                 .units = "adimensionale.",
                 .result = "Relazionale, una articolazione; un termine di distanza 0 con β positivo dà infinito."}},
      {.command = CMD_DIST6,
       .menuText = "Di Potenza Tota&le (2)",
       .inputs = {R},
       .resultType = R,
       .arts = One,
       .routine = art0Coef<Dist6>,
       .guide = {.measures = "Un'impedenza di potenza unica per ogni coppia di zone: la somma delle impedenze delle "
                             "articolazioni pesate da μ.",
                 .formula = "Rij = Σv μ(v) · Dijv^(−β(v))",
                 .operands = "1^ operando Relazionale: Dijv, distanze, tempi o costi per articolazione; β(v) e μ(v) da "
                             "«Coefficienti...» (--beta, --mu).",
                 .units = "adimensionale.",
                 .result = "Relazionale, una articolazione; un termine di distanza 0 con β positivo dà infinito."}},
      {.command = CMD_ACC_SEMPL,
       .menuText = "&Accessibilità Semplice",
       .inputs = {R, P},
       .resultType = P,
       .further = secondOfOne,
       .routine = art0<AccSempl>,
       .guide = {.measures = "L'accessibilità di una zona: le quantità di tutte le zone, la zona stessa compresa, "
                             "pesate dalla relazione che le collega.",
                 .formula = "Riv = Σj Wijv · Pj",
                 .operands = "1^ operando Relazionale: Wijv, il peso della relazione da i a j (di solito un'impedenza, "
                             "come exp(−β · Dij) di 327 o Dij^(−β) di 330). 2^ operando Puntuale di una articolazione: "
                             "Pj, la quantità della zona j (residenti, addetti, servizi).",
                 .units = "le unità di P pesate (per esempio abitanti raggiungibili, pesati con la distanza).",
                 .result = "Puntuale con le articolazioni del 1^ operando."}},
      {.command = CMD_ACC_SEMPL_NETTA,
       .menuText = "Accessibilità  Semplice &Netta",
       .inputs = {R, P},
       .resultType = P,
       .further = secondOfOne,
       .routine = art0<AccSemplNetta>,
       .guide = {.measures = "L'accessibilità di una zona senza la zona stessa: le quantità delle altre zone, pesate "
                             "dalla relazione che le collega.",
                 .formula = "Riv = Σj≠i Wijv · Pj",
                 .operands = "1^ operando Relazionale: Wijv, il peso della relazione da i a j (di solito un'impedenza, "
                             "come exp(−β · Dij) di 327 o Dij^(−β) di 330). 2^ operando Puntuale di una articolazione: "
                             "Pj, la quantità della zona j (residenti, addetti, servizi).",
                 .units = "le unità di P pesate.",
                 .result = "Puntuale con le articolazioni del 1^ operando."}},
      {.command = CMD_INF_SEMPL,
       .menuText = "&Influenza Semplice",
       .inputs = {R, P},
       .resultType = P,
       .further = secondOfOne,
       .routine = art0<InfSempl>,
       .guide = {.measures = "L'influenza di una zona sul territorio: la sua quantità per i pesi delle sue relazioni "
                             "con tutte le zone, la zona stessa compresa.",
                 .formula = "Riv = Σj Wijv · Pi = Pi · Σj Wijv",
                 .operands = "1^ operando Relazionale: Wijv, il peso della relazione da i a j (di solito un'impedenza, "
                             "come exp(−β · Dij) di 327 o Dij^(−β) di 330). 2^ operando Puntuale di una articolazione: "
                             "Pi, la quantità della zona i (residenti, addetti, servizi).",
                 .units = "le unità di P pesate.",
                 .result = "Puntuale con le articolazioni del 1^ operando."}},
      {.command = CMD_INF_SEMPL_NETTA,
       .menuText = "Influenza Semplice Ne&tta",
       .inputs = {R, P},
       .resultType = P,
       .further = secondOfOne,
       .routine = art0<InfSemplNetta>,
       .guide = {.measures = "L'influenza di una zona sulle altre zone: la sua quantità per i pesi delle sue relazioni "
                             "con le altre zone.",
                 .formula = "Riv = Σj≠i Wijv · Pi = Pi · Σj≠i Wijv",
                 .operands = "1^ operando Relazionale: Wijv, il peso della relazione da i a j (di solito un'impedenza, "
                             "come exp(−β · Dij) di 327 o Dij^(−β) di 330). 2^ operando Puntuale di una articolazione: "
                             "Pi, la quantità della zona i (residenti, addetti, servizi).",
                 .units = "le unità di P pesate.",
                 .result = "Puntuale con le articolazioni del 1^ operando."}},
      {.command = CMD_INDIPENDENZA,
       .menuText = "Indipenden&za Semplice",
       .inputs = {R, P},
       .resultType = P,
       .arts = SecondOperand,
       .further = oneArticulation,
       .routine = art1<Indipendenza>,
       .guide =
           {.measures = "Quanto una zona si regge su sé stessa: la sua relazione interna e verso l'esterno rispetto a "
                        "ciò che riceve dalle altre zone e alle relazioni interne delle altre.",
            .formula = "Riv = Wii · Piv · S1 / S2 / S3, con S1 = Σj≠i Wij · Piv, S2 = Σj≠i Wji · Pjv, S3 = Σj≠i Wjj · "
                       "Pjv (S2 o S3 uguali a 0 valgono 1)",
            .operands =
                "1^ operando Relazionale di una articolazione: Wij, i flussi o i pesi fra le zone (Wii la relazione "
                "interna della zona). 2^ operando Puntuale: Piv, la quantità della zona i nell'articolazione v.",
            .units = "indice adimensionale.",
            .result = "Puntuale con le articolazioni del 2^ operando; 0 per una zona senza relazioni verso le altre."}},
      {.command = CMD_INDIPENDENZA_NETTA,
       .menuText = "Indipendenza N&etta",
       .inputs = {R, P},
       .resultType = P,
       .arts = SecondOperand,
       .further = oneArticulation,
       .routine = art1<IndipendenzaNetta>,
       .guide =
           {.measures = "L'indipendenza di una zona, come 337: le somme lasciano già fuori la zona stessa, così i "
                        "valori sono gli stessi.",
            .formula = "Riv = Wii · Piv · S1 / S2 / S3, con S1 = Σj≠i Wij · Piv, S2 = Σj≠i Wji · Pjv, S3 = Σj≠i Wjj · "
                       "Pjv (S2 o S3 uguali a 0 valgono 1)",
            .operands =
                "1^ operando Relazionale di una articolazione: Wij, i flussi o i pesi fra le zone (Wii la relazione "
                "interna della zona). 2^ operando Puntuale: Piv, la quantità della zona i nell'articolazione v.",
            .units = "indice adimensionale.",
            .result = "Puntuale con le articolazioni del 2^ operando, uguale a quello di 337."}},
      {.command = CMD_POTENZ_FRUIZ,
       .menuText = "Livello Potenziale di &Fruizione",
       .inputs = {R, P},
       .resultType = P,
       .further = sameArticulations,
       .routine = art0<PotenzFruiz>,
       .guide = {.measures =
                     "Quanto di una quantità delle destinazioni (per esempio i posti di un servizio) spetta a ogni "
                     "zona di origine, in proporzione alla sua quota dei flussi che raggiungono ciascuna destinazione.",
                 .formula = "Riv = Σj (Fijv / Djv) · Sjv, con Djv = Σh Fhjv",
                 .operands = "1^ operando Relazionale: Fijv, i flussi da i a j. 2^ operando Puntuale con le stesse "
                             "articolazioni: Sjv, la quantità della zona j (posti, addetti, superfici di servizio).",
                 .units =
                     "le unità di S: sommando su tutte le zone si ritrova la somma di S sulle destinazioni raggiunte.",
                 .result = "Puntuale con le articolazioni del 1^ operando."}},
      {.command = CMD_POTENZ_PROD,
       .menuText = "Livello Potenziale di &Produzione",
       .inputs = {R, P},
       .resultType = P,
       .further = sameArticulations,
       .routine = art0<PotenzProd>,
       .guide =
           {.measures = "Quanto di una quantità delle origini (per esempio i residenti attivi) spetta a ogni zona di "
                        "destinazione, in proporzione alla sua quota dei flussi che partono da ciascuna origine.",
            .formula = "Rjv = Σi (Fijv / Oiv) · Siv, con Oiv = Σk Fikv",
            .operands = "1^ operando Relazionale: Fijv, i flussi da i a j. 2^ operando Puntuale con le stesse "
                        "articolazioni: Siv, la quantità della zona i.",
            .units =
                "le unità di S: sommando su tutte le zone si ritrova la somma di S sulle origini che mandano flussi.",
            .result = "Puntuale con le articolazioni del 1^ operando."}},
      {.command = CMD_EFFICACIA,
       .menuText = "E&fficacia-Efficienza",
       .inputs = {P, P},
       .resultType = P,
       .further = sameArticulations,
       .routine = art0<Efficacia>,
       .guide = {.measures = "Il rapporto, zona per zona e articolazione per articolazione, fra due operandi Puntuale, "
                             "per esempio fra i risultati e le risorse.",
                 .formula = "Riv = Xiv / Yiv (come 321)",
                 .operands =
                     "1^ e 2^ operando Puntuale con le stesse articolazioni: Xiv il numeratore, Yiv il denominatore.",
                 .units = "il rapporto delle unità.",
                 .result = "Puntuale con le articolazioni del 1^ operando."}},
      {.command = CMD_TRASP1,
       .menuText = "Costo di Trasp. Art.",
       .inputs = {R, R},
       .resultType = P,
       .further = sameArticulations,
       .routine = art0<Trasp1>,
       .guide = {.measures = "Il costo totale di trasporto degli spostamenti che partono da una zona, articolazione "
                             "per articolazione.",
                 .formula = "Riv = Σj Fijv · Dijv",
                 .operands = "1^ operando Relazionale: Fijv, i flussi da i a j. 2^ operando Relazionale con le stesse "
                             "articolazioni: Dijv, il costo unitario (o il tempo) di uno spostamento da i a j.",
                 .units = "le unità di F · D (per esempio euro, o minuti × spostamenti).",
                 .result = "Puntuale con le articolazioni del 1^ operando, per zona di origine; gli spostamenti "
                           "interni contano."}},
      {.command = CMD_TRASP2,
       .menuText = "Costo Gen. di Trasp.",
       .inputs = {R, R},
       .resultType = P,
       .arts = One,
       .further = sameArticulations,
       .routine = art0<Trasp2>,
       .guide = {.measures = "Il costo generalizzato di trasporto degli spostamenti che partono da una zona: il costo "
                             "totale di tutte le articolazioni.",
                 .formula = "Ri = Σv Σj Fijv · Dijv",
                 .operands = "1^ operando Relazionale: Fijv, i flussi da i a j. 2^ operando Relazionale con le stesse "
                             "articolazioni: Dijv, il costo unitario (o il tempo) di uno spostamento da i a j.",
                 .units = "le unità di F · D.",
                 .result = "Puntuale, una articolazione, per zona di origine."}},
      {.command = CMD_TRASP3,
       .menuText = "Costo Medio di Trasp. Art.",
       .inputs = {R, R},
       .resultType = P,
       .further = sameArticulations,
       .routine = art0<Trasp3>,
       .guide =
           {.measures = "Il costo medio di trasporto per spostamento degli spostamenti che partono da una zona, "
                        "articolazione per articolazione.",
            .formula = "Riv = Σj Fijv · Dijv / Σj Fijv",
            .operands = "1^ operando Relazionale: Fijv, i flussi da i a j. 2^ operando Relazionale con le stesse "
                        "articolazioni: Dijv, il costo unitario (o il tempo) di uno spostamento da i a j.",
            .units = "le unità di D: costo (o tempo) per spostamento.",
            .result =
                "Puntuale con le articolazioni del 1^ operando, per zona di origine; 0 per una zona senza flussi."}},
      {.command = CMD_TRASP4,
       .menuText = "Costo Medio Gen.",
       .inputs = {R, R},
       .resultType = P,
       .arts = One,
       .further = sameArticulations,
       .routine = art0<Trasp4>,
       .guide = {.measures = "Il costo medio generalizzato per spostamento degli spostamenti che partono da una zona, "
                             "su tutte le articolazioni.",
                 .formula = "Ri = Σv Σj Fijv · Dijv / Σv Σj Fijv (non la media dei costi medi)",
                 .operands = "1^ operando Relazionale: Fijv, i flussi da i a j. 2^ operando Relazionale con le stesse "
                             "articolazioni: Dijv, il costo unitario (o il tempo) di uno spostamento da i a j.",
                 .units = "le unità di D: costo per spostamento.",
                 .result = "Puntuale, una articolazione, per zona di origine."}},
      {.command = CMD_TRASP5,
       .menuText = "Costo Medio di Trasp. Procapite Art.",
       .inputs = {R, R, P},
       .resultType = P,
       .further = perHeadArticulations,
       .routine = art0<Trasp5>,
       .guide = {.measures = "Il costo di trasporto per abitante degli spostamenti che partono da una zona, "
                             "articolazione per articolazione.",
                 .formula = "Riv = Σj Fijv · Dijv / Pi",
                 .operands = "1^ operando Relazionale: Fijv, i flussi da i a j. 2^ operando Relazionale con le stesse "
                             "articolazioni: Dijv, il costo unitario (o il tempo) di uno spostamento da i a j. 3^ "
                             "operando Puntuale di una articolazione: Pi, la popolazione della zona i.",
                 .units = "le unità di F · D per abitante (o per unità di P).",
                 .result = "Puntuale con le articolazioni del 1^ operando, per zona di origine."}},
      {.command = CMD_TRASP6,
       .menuText = "Costo Medio Gen. di Trasp. Procapite",
       .inputs = {R, R, P},
       .resultType = P,
       .arts = One,
       .further = perHeadArticulations,
       .routine = art0<Trasp6>,
       .guide = {.measures =
                     "Il costo generalizzato di trasporto per abitante degli spostamenti che partono da una zona.",
                 .formula = "Ri = Σv Σj Fijv · Dijv / Pi",
                 .operands = "1^ operando Relazionale: Fijv, i flussi da i a j. 2^ operando Relazionale con le stesse "
                             "articolazioni: Dijv, il costo unitario (o il tempo) di uno spostamento da i a j. 3^ "
                             "operando Puntuale di una articolazione: Pi, la popolazione della zona i.",
                 .units = "le unità di F · D per abitante.",
                 .result = "Puntuale, una articolazione, per zona di origine."}},
      {.command = CMD_TRASP7,
       .menuText = "Costo di Trasp. Art.",
       .inputs = {R, R},
       .resultType = P,
       .further = sameArticulations,
       .routine = art0<Trasp7>,
       .guide = {.measures = "Il costo totale di trasporto degli spostamenti che arrivano in una zona, articolazione "
                             "per articolazione.",
                 .formula = "Rjv = Σi Fijv · Dijv",
                 .operands = "1^ operando Relazionale: Fijv, i flussi da i a j. 2^ operando Relazionale con le stesse "
                             "articolazioni: Dijv, il costo unitario (o il tempo) di uno spostamento da i a j.",
                 .units = "le unità di F · D (per esempio euro, o minuti × spostamenti).",
                 .result = "Puntuale con le articolazioni del 1^ operando, per zona di destinazione; gli spostamenti "
                           "interni contano."}},
      {.command = CMD_TRASP8,
       .menuText = "Costo Gen. di Trasp.",
       .inputs = {R, R},
       .resultType = P,
       .arts = One,
       .further = sameArticulations,
       .routine = art0<Trasp8>,
       .guide = {.measures = "Il costo generalizzato di trasporto degli spostamenti che arrivano in una zona: il costo "
                             "totale di tutte le articolazioni.",
                 .formula = "Rj = Σv Σi Fijv · Dijv",
                 .operands = "1^ operando Relazionale: Fijv, i flussi da i a j. 2^ operando Relazionale con le stesse "
                             "articolazioni: Dijv, il costo unitario (o il tempo) di uno spostamento da i a j.",
                 .units = "le unità di F · D.",
                 .result = "Puntuale, una articolazione, per zona di destinazione."}},
      {.command = CMD_TRASP9,
       .menuText = "Costo Medio di Trasp. Art.",
       .inputs = {R, R},
       .resultType = P,
       .further = sameArticulations,
       .routine = art0<Trasp9>,
       .guide = {.measures = "Il costo medio di trasporto per spostamento degli spostamenti che arrivano in una zona, "
                             "articolazione per articolazione.",
                 .formula = "Rjv = Σi Fijv · Dijv / Σi Fijv",
                 .operands = "1^ operando Relazionale: Fijv, i flussi da i a j. 2^ operando Relazionale con le stesse "
                             "articolazioni: Dijv, il costo unitario (o il tempo) di uno spostamento da i a j.",
                 .units = "le unità di D: costo (o tempo) per spostamento.",
                 .result = "Puntuale con le articolazioni del 1^ operando, per zona di destinazione; 0 per una zona "
                           "senza flussi."}},
      {.command = CMD_TRASP10,
       .menuText = "Costo Medio Gen.",
       .inputs = {R, R},
       .resultType = P,
       .arts = One,
       .further = sameArticulations,
       .routine = art0<Trasp10>,
       .guide = {.measures = "Il costo medio generalizzato per spostamento degli spostamenti che arrivano in una zona, "
                             "su tutte le articolazioni.",
                 .formula = "Rj = Σv Σi Fijv · Dijv / Σv Σi Fijv (non la media dei costi medi)",
                 .operands = "1^ operando Relazionale: Fijv, i flussi da i a j. 2^ operando Relazionale con le stesse "
                             "articolazioni: Dijv, il costo unitario (o il tempo) di uno spostamento da i a j.",
                 .units = "le unità di D: costo per spostamento.",
                 .result = "Puntuale, una articolazione, per zona di destinazione."}},
      {.command = CMD_TRASP11,
       .menuText = "Costo Medio di Trasp. Procapite Art.",
       .inputs = {R, R, P},
       .resultType = P,
       .further = perHeadArticulations,
       .routine = art0<Trasp11>,
       .guide = {.measures = "Il costo di trasporto per abitante degli spostamenti che arrivano in una zona, "
                             "articolazione per articolazione.",
                 .formula = "Rjv = Σi Fijv · Dijv / Pj",
                 .operands = "1^ operando Relazionale: Fijv, i flussi da i a j. 2^ operando Relazionale con le stesse "
                             "articolazioni: Dijv, il costo unitario (o il tempo) di uno spostamento da i a j. 3^ "
                             "operando Puntuale di una articolazione: Pj, la popolazione della zona j.",
                 .units = "le unità di F · D per abitante (o per unità di P).",
                 .result = "Puntuale con le articolazioni del 1^ operando, per zona di destinazione."}},
      {.command = CMD_TRASP12,
       .menuText = "Costo Medio Gen. di Trasp. Procapite",
       .inputs = {R, R, P},
       .resultType = P,
       .arts = One,
       .further = perHeadArticulations,
       .routine = art0<Trasp12>,
       .guide = {.measures =
                     "Il costo generalizzato di trasporto per abitante degli spostamenti che arrivano in una zona.",
                 .formula = "Rj = Σv Σi Fijv · Dijv / Pj",
                 .operands = "1^ operando Relazionale: Fijv, i flussi da i a j. 2^ operando Relazionale con le stesse "
                             "articolazioni: Dijv, il costo unitario (o il tempo) di uno spostamento da i a j. 3^ "
                             "operando Puntuale di una articolazione: Pj, la popolazione della zona j.",
                 .units = "le unità di F · D per abitante.",
                 .result = "Puntuale, una articolazione, per zona di destinazione."}},
      {.command = CMD_SURP_ATT,
       .menuText = "Surplus Atteso",
       .inputs = {P, R},
       .resultType = P,
       .arts = One,
       .further = oneArticulation,
       .routine = art1Coef<SurpAtt>,
       .guide = {.measures = "Il surplus atteso dei residenti di una zona: per ogni destinazione la sua attrattività "
                             "(il logaritmo di una sua quantità) meno il costo generalizzato per raggiungerla.",
                 .formula = "Ri = Σj [α/β · ln Xj − Σv μ(v) · Dijv], sulle sole zone j con Xj > 0",
                 .operands = "1^ operando Puntuale di una articolazione: Xj, la quantità attrattiva della zona j "
                             "(addetti, servizi). 2^ operando Relazionale: Dijv, il costo o il tempo da i a j "
                             "nell'articolazione v. α/β è il coefficiente «Alfa/Beta:» e μ(v) i «Parametri di "
                             "Ripartizione» di «Coefficienti...» (--alfabeta, --mu).",
                 .units = "le unità del costo generalizzato μ · D.",
                 .result = "Puntuale, una articolazione; una zona j con Xj ≤ 0 non conta, neanche il suo costo."}},
      {.command = CMD_SURP_PRO,
       .menuText = "Surplus Procapite",
       .inputs = {P, R, P},
       .resultType = P,
       .further = secondAndThirdOfOne,
       .routine = art0Coef<SurpPro>,
       .guide =
           {.measures =
                "Il surplus per abitante dei residenti di una zona, per ogni articolazione della quantità attrattiva.",
            .formula = "Riv = Σj [α/β · ln Xjv − Dij] / Pi, sulle sole zone j con Xjv > 0",
            .operands = "1^ operando Puntuale: Xjv, la quantità attrattiva della zona j. 2^ operando Relazionale di "
                        "una articolazione: Dij, il costo da i a j (non pesato da μ). 3^ operando Puntuale di una "
                        "articolazione: Pi, la popolazione della zona i. α/β è il coefficiente «Alfa/Beta:» di "
                        "«Coefficienti...» (--alfabeta).",
            .units = "le unità del costo per abitante.",
            .result = "Puntuale con le articolazioni del 1^ operando; una zona j con Xjv ≤ 0 non conta."}},
      {.command = CMD_RICAVO_POT_TOT,
       .menuText = "Indice di Ricavo Potenziale Totale",
       .inputs = {P, R},
       .resultType = P,
       .arts = One,
       .further = sameArticulations,
       .routine = art0<RicavoPotTot>,
       .guide = {.measures = "Il ricavo potenziale di una zona per spostamento attratto: una sua quantità (ricavo, "
                             "offerta) sul totale dei flussi che la raggiungono.",
                 .formula = "Rj = Σv Xjv / Σv Σi Fijv",
                 .operands = "1^ operando Puntuale: Xjv, la quantità della zona j (per esempio il ricavo o l'offerta). "
                             "2^ operando Relazionale con le stesse articolazioni: Fijv, i flussi da i a j.",
                 .units = "le unità di X per spostamento attratto.",
                 .result = "Puntuale, una articolazione."}},
      {.command = CMD_RICAVO_POT_ART,
       .menuText = "Indice di Ricavo Potenziale Articolato",
       .inputs = {P, R},
       .resultType = P,
       .further = sameArticulations,
       .routine = art0<RicavoPotArt>,
       .guide = {.measures =
                     "Il ricavo potenziale di una zona per spostamento attratto, articolazione per articolazione.",
                 .formula = "Rjv = Xjv / Σi Fijv",
                 .operands = "1^ operando Puntuale: Xjv, la quantità della zona j. 2^ operando Relazionale con le "
                             "stesse articolazioni: Fijv, i flussi da i a j.",
                 .units = "le unità di X per spostamento attratto.",
                 .result = "Puntuale con le articolazioni del 1^ operando."}},
      {.command = CMD_SEL_ART1,
       .menuText = "Seleziona &1^  Articolazione",
       .inputs = {P},
       .resultType = P,
       .arts = One,
       .further = hasArticulation<1>(),
       .routine = selArt<SelArt, 0>,
       .guide = selectionGuide<1>()},
      {.command = CMD_SEL_ART2,
       .menuText = "Seleziona &2^  Articolazione",
       .inputs = {P},
       .resultType = P,
       .arts = One,
       .further = hasArticulation<2>(),
       .routine = selArt<SelArt, 1>,
       .guide = selectionGuide<2>()},
      {.command = CMD_SEL_ART3,
       .menuText = "Seleziona &3^  Articolazione",
       .inputs = {P},
       .resultType = P,
       .arts = One,
       .further = hasArticulation<3>(),
       .routine = selArt<SelArt, 2>,
       .guide = selectionGuide<3>()},
      {.command = CMD_SEL_ART4,
       .menuText = "Seleziona &4^  Articolazione",
       .inputs = {P},
       .resultType = P,
       .arts = One,
       .further = hasArticulation<4>(),
       .routine = selArt<SelArt, 3>,
       .guide = selectionGuide<4>()},
      {.command = CMD_SEL_ART5,
       .menuText = "Seleziona &5^  Articolazione",
       .inputs = {P},
       .resultType = P,
       .arts = One,
       .further = hasArticulation<5>(),
       .routine = selArt<SelArt, 4>,
       .guide = selectionGuide<5>()},
      {.command = CMD_SEL_ART6,
       .menuText = "Seleziona &6^  Articolazione",
       .inputs = {P},
       .resultType = P,
       .arts = One,
       .further = hasArticulation<6>(),
       .routine = selArt<SelArt, 5>,
       .guide = selectionGuide<6>()},
      {.command = CMD_SEL_ART7,
       .menuText = "Seleziona &7^  Articolazione",
       .inputs = {P},
       .resultType = P,
       .arts = One,
       .further = hasArticulation<7>(),
       .routine = selArt<SelArt, 6>,
       .guide = selectionGuide<7>()},
      {.command = CMD_SEL_ART8,
       .menuText = "Seleziona &8^  Articolazione",
       .inputs = {P},
       .resultType = P,
       .arts = One,
       .further = hasArticulation<8>(),
       .routine = selArt<SelArt, 7>,
       .guide = selectionGuide<8>()},
      {.command = CMD_SEL_ART9,
       .menuText = "Seleziona &9^  Articolazione",
       .inputs = {P},
       .resultType = P,
       .arts = One,
       .further = hasArticulation<9>(),
       .routine = selArt<SelArt, 8>,
       .guide = selectionGuide<9>()},
      {.command = CMD_SEL_ART10,
       .menuText = "Seleziona 1&0^ Articolazione",
       .inputs = {P},
       .resultType = P,
       .arts = One,
       .further = hasArticulation<10>(),
       .routine = selArt<SelArt, 9>,
       .guide = selectionGuide<10>()},
      {.command = CMD_TRASP_INT1,
       .menuText = "Costo di Trasp. Art.",
       .inputs = {R, R},
       .resultType = P,
       .further = sameArticulations,
       .routine = art0<TraspInt1>,
       .guide = {.measures =
                     "Il costo di trasporto degli spostamenti interni a una zona, articolazione per articolazione.",
                 .formula = "Riv = Fiiv · Diiv",
                 .operands = "1^ operando Relazionale: Fijv, i flussi da i a j. 2^ operando Relazionale con le stesse "
                             "articolazioni: Dijv, il costo unitario (o il tempo) di uno spostamento da i a j.",
                 .units = "le unità di F · D.",
                 .result = "Puntuale con le articolazioni del 1^ operando."}},
      {.command = CMD_TRASP_INT2,
       .menuText = "Costo Gen. di Trasp.",
       .inputs = {R, R},
       .resultType = P,
       .arts = One,
       .further = sameArticulations,
       .routine = art0<TraspInt2>,
       .guide =
           {.measures =
                "Il costo generalizzato di trasporto degli spostamenti interni a una zona, su tutte le articolazioni.",
            .formula = "Ri = Σv Fiiv · Diiv",
            .operands = "1^ operando Relazionale: Fijv, i flussi da i a j. 2^ operando Relazionale con le stesse "
                        "articolazioni: Dijv, il costo unitario (o il tempo) di uno spostamento da i a j.",
            .units = "le unità di F · D.",
            .result = "Puntuale, una articolazione."}},
      {.command = CMD_TRASP_INT3,
       .menuText = "Costo Medio di Trasp. Art.",
       .inputs = {R, R},
       .resultType = P,
       .further = sameArticulations,
       .routine = art0<TraspInt3>,
       .guide =
           {.measures =
                "Il costo medio per spostamento degli spostamenti interni a una zona, articolazione per articolazione.",
            .formula = "Riv = Fiiv · Diiv / Fiiv (cioè Diiv dove ci sono spostamenti interni)",
            .operands = "1^ operando Relazionale: Fijv, i flussi da i a j. 2^ operando Relazionale con le stesse "
                        "articolazioni: Dijv, il costo unitario (o il tempo) di uno spostamento da i a j.",
            .units = "le unità di D.",
            .result = "Puntuale con le articolazioni del 1^ operando; 1.0e8 per una zona senza spostamenti interni. "
                      "Una divisione per zero dà qui 1.0e8 anche quando il numeratore è 0."}},
      {.command = CMD_TRASP_INT4,
       .menuText = "Costo Medio Gen.",
       .inputs = {R, R},
       .resultType = P,
       .arts = One,
       .further = sameArticulations,
       .routine = art0<TraspInt4>,
       .guide = {.measures = "Il costo medio generalizzato per spostamento degli spostamenti interni a una zona.",
                 .formula = "Ri = Σv Fiiv · Diiv / Σv Fiiv",
                 .operands = "1^ operando Relazionale: Fijv, i flussi da i a j. 2^ operando Relazionale con le stesse "
                             "articolazioni: Dijv, il costo unitario (o il tempo) di uno spostamento da i a j.",
                 .units = "le unità di D.",
                 .result = "Puntuale, una articolazione; 1.0e8 per una zona senza spostamenti interni. Una divisione "
                           "per zero dà qui 1.0e8 anche quando il numeratore è 0."}},
      {.command = CMD_TRASP_INT5,
       .menuText = "Costo Medio di Trasp. Procapite Art.",
       .inputs = {R, R, P},
       .resultType = P,
       .further = perHeadArticulations,
       .routine = art0<TraspInt5>,
       .guide = {.measures =
                     "Il costo per abitante degli spostamenti interni a una zona, articolazione per articolazione.",
                 .formula = "Riv = Fiiv · Diiv / Pi",
                 .operands = "1^ operando Relazionale: Fijv, i flussi da i a j. 2^ operando Relazionale con le stesse "
                             "articolazioni: Dijv, il costo unitario (o il tempo) di uno spostamento da i a j. 3^ "
                             "operando Puntuale di una articolazione: Pi, la popolazione della zona i.",
                 .units = "le unità di F · D per abitante.",
                 .result = "Puntuale con le articolazioni del 1^ operando; 1.0e8 dove Pi è 0. Una divisione per zero "
                           "dà qui 1.0e8 anche quando il numeratore è 0."}},
      {.command = CMD_TRASP_INT6,
       .menuText = "Costo Medio Gen. di Trasp. Procapite",
       .inputs = {R, R, P},
       .resultType = P,
       .arts = One,
       .further = perHeadArticulations,
       .routine = art0<TraspInt6>,
       .guide = {.measures = "Il costo generalizzato per abitante degli spostamenti interni a una zona.",
                 .formula = "Ri = Σv Fiiv · Diiv / Pi",
                 .operands = "1^ operando Relazionale: Fijv, i flussi da i a j. 2^ operando Relazionale con le stesse "
                             "articolazioni: Dijv, il costo unitario (o il tempo) di uno spostamento da i a j. 3^ "
                             "operando Puntuale di una articolazione: Pi, la popolazione della zona i.",
                 .units = "le unità di F · D per abitante.",
                 .result = "Puntuale, una articolazione; 1.0e9 dove Pi è 0, anche quando il numeratore è 0."}},
      {.command = CMD_TRASP_TOT1,
       .menuText = "Costo Medio Tot. Trasp. Art.",
       .inputs = {R, R},
       .resultType = P,
       .further = sameArticulations,
       .routine = art0<TraspTot1>,
       .guide = {.measures = "Il costo medio per spostamento di tutti i movimenti di una zona, in partenza e in "
                             "arrivo, articolazione per articolazione.",
                 .formula = "Riv = (Σj Fijv · Dijv + Σj Fjiv · Djiv) / (Σj Fijv + Σj Fjiv); gli spostamenti interni "
                            "contano due volte",
                 .operands = "1^ operando Relazionale: Fijv, i flussi da i a j. 2^ operando Relazionale con le stesse "
                             "articolazioni: Dijv, il costo unitario (o il tempo) di uno spostamento da i a j.",
                 .units = "le unità di D: costo per spostamento.",
                 .result = "Puntuale con le articolazioni del 1^ operando; 9999999 per una zona senza flussi."}},
      {.command = CMD_TRASP_TOT2,
       .menuText = "Costo Medio Tot. Trasp.",
       .inputs = {R, R},
       .resultType = P,
       .arts = One,
       .further = sameArticulations,
       .routine = art0<TraspTot2>,
       .guide = {.measures = "Il costo medio per spostamento di tutti i movimenti di una zona, in partenza e in "
                             "arrivo, su tutte le articolazioni.",
                 .formula = "Ri = Σv (Σj Fijv · Dijv + Σj Fjiv · Djiv) / Σv (Σj Fijv + Σj Fjiv); gli spostamenti "
                            "interni contano due volte",
                 .operands = "1^ operando Relazionale: Fijv, i flussi da i a j. 2^ operando Relazionale con le stesse "
                             "articolazioni: Dijv, il costo unitario (o il tempo) di uno spostamento da i a j.",
                 .units = "le unità di D: costo per spostamento.",
                 .result = "Puntuale, una articolazione; 9999999 per una zona senza flussi."}},
      {.command = CMD_POTENZ_FRUIZ_TOT,
       .menuText = "Livello &Potenziale di Offerta Tot.",
       .inputs = {R, P},
       .resultType = P,
       .arts = One,
       .further = secondOfOne,
       .routine = art0<PotenzFruizTot>,
       .guide =
           {.measures = "Il livello potenziale di offerta di una zona di residenza: l'offerta di ogni zona di servizio "
                        "ripartita in proporzione alla quota dei suoi utenti che vengono dalla zona.",
            .formula = "Ri = Σj (Σv Fijv / Σv Σh Fhjv) · Sj",
            .operands =
                "1^ operando Relazionale: Fijv, gli utenti che vanno dalla zona di residenza i alla zona di servizio "
                "j. 2^ operando Puntuale di una articolazione: Sj, l'offerta della zona j (posti, addetti).",
            .units = "le unità di S: sommando su tutte le zone si ritrova l'offerta delle zone raggiunte.",
            .result = "Puntuale, una articolazione."}},
      {.command = CMD_TASSO_FRUIZ1,
       .menuText = "Tasso &Articolato Di Fruizione Servizio",
       .inputs = {R, P},
       .resultType = P,
       .further = sameArticulations,
       .routine = art0<TassoFruiz1>,
       .guide =
           {.measures = "Il tasso di fruizione di un servizio da parte dei residenti di una zona, per categoria: gli "
                        "utenti sui residenti.",
            .formula = "Riv = Σj Fijv / Piv",
            .operands =
                "1^ operando Relazionale: Fijv, gli utenti che vanno dalla zona di residenza i alla zona di servizio "
                "j. 2^ operando Puntuale con le stesse articolazioni: Piv, i residenti della zona i nella categoria v.",
            .units = "utenti per residente.",
            .result = "Puntuale con le articolazioni del 1^ operando."}},
      {.command = CMD_TASSO_FRUIZ2,
       .menuText = "Tasso &Totale Di Fruizione Servizio",
       .inputs = {R, P},
       .resultType = P,
       .arts = One,
       .further = sameArticulations,
       .routine = art0<TassoFruiz2>,
       .guide =
           {.measures =
                "Il tasso di fruizione di un servizio da parte dei residenti di una zona, su tutte le categorie.",
            .formula = "Ri = Σv Σj Fijv / Σv Piv",
            .operands =
                "1^ operando Relazionale: Fijv, gli utenti che vanno dalla zona di residenza i alla zona di servizio "
                "j. 2^ operando Puntuale con le stesse articolazioni: Piv, i residenti della zona i nella categoria v.",
            .units = "utenti per residente.",
            .result = "Puntuale, una articolazione."}},
      {.command = CMD_EFFICACIA_DISTR,
       .menuText = "&Efficacia Distributiva",
       .inputs = {P, P},
       .resultType = P,
       .arts = SecondOperand,
       .further = oneArticulation,
       .routine = art1<EfficaciaDistr>,
       .guide = {.measures = "L'efficacia distributiva: una quantità della zona (per esempio l'offerta) su ciascuna "
                             "articolazione di un'altra (per esempio la domanda per categoria).",
                 .formula = "Rjv = Xj / Yjv",
                 .operands = "1^ operando Puntuale di una articolazione: Xj. 2^ operando Puntuale: Yjv.",
                 .units = "il rapporto delle unità di X e di Y (per esempio posti per utente).",
                 .result = "Puntuale con le articolazioni del 2^ operando."}},
      {.command = CMD_TASSO_UTILIZZO1,
       .menuText = "Tasso Articolato di &Utilizzo Servizio",
       .inputs = {R, P},
       .resultType = P,
       .further = sameArticulations,
       .routine = art0<TassoUtilizzo1>,
       .guide =
           {.measures = "Il tasso di utilizzo del servizio di una zona, per categoria: gli utenti che vi arrivano per "
                        "unità di offerta.",
            .formula = "Rjv = Σi Fijv / Sjv",
            .operands =
                "1^ operando Relazionale: Fijv, gli utenti che vanno dalla zona di residenza i alla zona di servizio "
                "j. 2^ operando Puntuale con le stesse articolazioni: Sjv, l'offerta della zona j nella categoria v.",
            .units = "utenti per unità di offerta.",
            .result = "Puntuale con le articolazioni del 1^ operando."}},
      {.command = CMD_TASSO_UTILIZZO2,
       .menuText = "Tasso Totale di U&tilizzo Servizio",
       .inputs = {R, P},
       .resultType = P,
       .arts = One,
       .further = sameArticulations,
       .routine = art0<TassoUtilizzo2>,
       .guide =
           {.measures =
                "Il tasso di utilizzo del servizio di una zona su tutte le categorie: gli utenti per unità di offerta.",
            .formula = "Rj = Σv Σi Fijv / Σv Sjv",
            .operands =
                "1^ operando Relazionale: Fijv, gli utenti che vanno dalla zona di residenza i alla zona di servizio "
                "j. 2^ operando Puntuale con le stesse articolazioni: Sjv, l'offerta della zona j nella categoria v.",
            .units = "utenti per unità di offerta.",
            .result = "Puntuale, una articolazione."}},
      {.command = CMD_EFFICIENZA_DISTR,
       .menuText = "Efficien&za Distributiva",
       .inputs = {P, P},
       .resultType = P,
       .arts = One,
       .further = oneArticulation,
       .routine = art1<EfficienzaDistr>,
       .guide = {.measures = "L'efficienza distributiva: una quantità della zona (per esempio l'offerta) sul totale "
                             "delle articolazioni di un'altra (per esempio la domanda).",
                 .formula = "Rj = Xj / Σv Yjv",
                 .operands = "1^ operando Puntuale di una articolazione: Xj. 2^ operando Puntuale: Yjv.",
                 .units = "il rapporto delle unità di X e di Y.",
                 .result = "Puntuale, una articolazione."}},
      {.command = CMD_RICAVO_TOT,
       .menuText = "Ricavo Tota&le",
       .inputs = {R, P},
       .resultType = P,
       .arts = One,
       .further = sameArticulations,
       .routine = art0<RicavoTot>,
       .guide = {.measures = "Il ricavo totale del servizio di una zona: gli utenti che vi arrivano per il prezzo "
                             "della loro zona di residenza e categoria.",
                 .formula = "Rj = Σv Σi Fijv · piv",
                 .operands = "1^ operando Relazionale: Fijv, gli utenti che vanno dalla zona di residenza i alla zona "
                             "di servizio j. 2^ operando Puntuale con le stesse articolazioni: piv, il prezzo unitario "
                             "per zona di residenza i e categoria v.",
                 .units = "le unità del prezzo (per esempio euro).",
                 .result = "Puntuale, una articolazione."}},
      {.command = CMD_RICAVO_ATT,
       .menuText = "Ricavo Atte&so",
       .inputs = {P, P},
       .resultType = P,
       .arts = One,
       .further = sameArticulations,
       .routine = art0<RicavoAtt>,
       .guide = {.measures = "Il ricavo atteso di una zona: le sue quantità per articolazione per il valore medio fra "
                             "le zone di un altro operando (per esempio il prezzo).",
                 .formula = "Rj = Σv Xjv · (Σi Yiv) / Z",
                 .operands = "1^ operando Puntuale: Xjv, la quantità della zona j (per esempio gli utenti). 2^ "
                             "operando Puntuale con le stesse articolazioni: Yiv (per esempio il prezzo nella zona i).",
                 .units = "le unità di X · Y (per esempio euro).",
                 .result = "Puntuale, una articolazione."}},
      {.command = CMD_SPESA_TOT_ART,
       .menuText = "Spesa Totale &Articolata",
       .inputs = {R, P},
       .resultType = P,
       .further = secondOfOne,
       .routine = art0<SpesaTotArt>,
       .guide =
           {.measures = "La spesa pubblica dei servizi ripartita fra le zone di residenza, in proporzione agli utenti "
                        "che ciascuna manda a ogni zona di servizio.",
            .formula = "Riv = Σj (Fijv / Σh Σw Fhjw) · Sj",
            .operands =
                "1^ operando Relazionale: Fijv, gli utenti che vanno dalla zona di residenza i alla zona di servizio "
                "j. 2^ operando Puntuale di una articolazione: Sj, la spesa per il servizio della zona j.",
            .units = "le unità della spesa (per esempio euro): sommando si ritrova la spesa delle zone raggiunte.",
            .result = "Puntuale con le articolazioni del 1^ operando."}},
      {.command = CMD_UT_OFF_ESIST,
       .menuText = "Utilizzo &Offerta Esistente",
       .inputs = {R, P},
       .resultType = P,
       .arts = One,
       .further = secondOfOne,
       .routine = art0<UtOffEsist>,
       .guide = {.measures = "L'utilizzo dell'offerta esistente: gli utenti che arrivano in una zona di servizio per "
                             "unità della sua offerta.",
                 .formula = "Rj = Σv Σi Fijv / Sj",
                 .operands =
                     "1^ operando Relazionale: Fijv, gli utenti che vanno dalla zona di residenza i alla zona di "
                     "servizio j. 2^ operando Puntuale di una articolazione: Sj, l'offerta della zona j (posti).",
                 .units = "utenti per unità di offerta: sopra 1 l'offerta è satura.",
                 .result = "Puntuale, una articolazione."}},
      {.command = CMD_COSTO_UNIT_FRUIT_EFF,
       .menuText = "Costo Per Unita' di &Fruitori Effettivi",
       .inputs = {P, R},
       .resultType = P,
       .arts = One,
       .further = oneArticulation,
       .routine = art1<CostoUnitFruitEff>,
       .guide = {.measures = "Il costo del servizio di una zona per utente effettivo.",
                 .formula = "Rj = Cj / Σv Σi Fijv",
                 .operands =
                     "1^ operando Puntuale di una articolazione: Cj, il costo del servizio della zona j. 2^ operando "
                     "Relazionale: Fijv, gli utenti che vanno dalla zona di residenza i alla zona di servizio j.",
                 .units = "le unità del costo per utente.",
                 .result = "Puntuale, una articolazione."}},
      {.command = CMD_AUTO_SODDISF_TOT,
       .menuText = "&Autosoddisfacimento Tot. Cond.",
       .inputs = {R, R},
       .resultType = P,
       .arts = One,
       .further = sameArticulations,
       .routine = art0Coef<AutoSoddisfTot>,
       .guide = {.measures = "L'autosoddisfacimento condizionato: la quota degli utenti di una zona di residenza che "
                             "raggiungono il servizio entro il tempo limite.",
                 .formula = "Ri = Σv Σj Fijv · [Dijv ≤ tLim] / Σv Σj Fijv; [Dijv ≤ tLim] vale 1 per un tempo entro il "
                            "limite (uguale compreso) e 0 altrimenti",
                 .operands = "1^ operando Relazionale: Fijv, gli utenti che vanno dalla zona di residenza i alla zona "
                             "di servizio j. 2^ operando Relazionale con le stesse articolazioni: Dijv, il tempo (o il "
                             "costo) da i a j. tLim da «Coefficienti...» (--tlim), nelle unità di D.",
                 .units = "quota fra 0 e 1, non percentuale.",
                 .result = "Puntuale, una articolazione; 0 per una zona senza utenti."}},
      {.command = CMD_AUTO_SODDISF_ART,
       .menuText = "Autosoddisfacimento A&rt. Cond.",
       .inputs = {R, R},
       .resultType = P,
       .further = sameArticulations,
       .routine = art0Coef<AutoSoddisfArt>,
       .guide = {.measures = "L'autosoddisfacimento condizionato per categoria: la quota degli utenti di una zona di "
                             "residenza che raggiungono il servizio entro il tempo limite.",
                 .formula = "Riv = Σj Fijv · [Dijv ≤ tLim] / Σj Fijv; [Dijv ≤ tLim] vale 1 per un tempo entro il "
                            "limite (uguale compreso) e 0 altrimenti",
                 .operands = "1^ operando Relazionale: Fijv, gli utenti che vanno dalla zona di residenza i alla zona "
                             "di servizio j. 2^ operando Relazionale con le stesse articolazioni: Dijv, il tempo (o il "
                             "costo) da i a j. tLim da «Coefficienti...» (--tlim), nelle unità di D.",
                 .units = "quota fra 0 e 1, non percentuale.",
                 .result = "Puntuale con le articolazioni del 1^ operando."}},
      {.command = CMD_AUTO_CONT_TOT_FORN,
       .menuText = "Autoconten&imento Tot. Cond.",
       .inputs = {R, R},
       .resultType = P,
       .arts = One,
       .further = sameArticulations,
       .routine = art0Coef<AutoContTotForn>,
       .guide = {.measures = "L'autocontenimento condizionato: la quota degli utenti di una zona di servizio che vi "
                             "arrivano entro il tempo limite.",
                 .formula = "Rj = Σv Σi Fijv · [Dijv ≤ tLim] / Σv Σi Fijv; [Dijv ≤ tLim] vale 1 per un tempo entro il "
                            "limite (uguale compreso) e 0 altrimenti",
                 .operands = "1^ operando Relazionale: Fijv, gli utenti che vanno dalla zona di residenza i alla zona "
                             "di servizio j. 2^ operando Relazionale con le stesse articolazioni: Dijv, il tempo (o il "
                             "costo) da i a j. tLim da «Coefficienti...» (--tlim), nelle unità di D.",
                 .units = "quota fra 0 e 1, non percentuale.",
                 .result = "Puntuale, una articolazione; 0 per una zona senza utenti."}},
      {.command = CMD_AUTO_CONT_ART_FORN,
       .menuText = "Autocontenim&ento Ar&t. Cond.",
       .inputs = {R, R},
       .resultType = P,
       .further = sameArticulations,
       .routine = art0Coef<AutoContArtForn>,
       .guide = {.measures = "L'autocontenimento condizionato per categoria: la quota degli utenti di una zona di "
                             "servizio che vi arrivano entro il tempo limite.",
                 .formula = "Rjv = Σi Fijv · [Dijv ≤ tLim] / Σi Fijv; [Dijv ≤ tLim] vale 1 per un tempo entro il "
                            "limite (uguale compreso) e 0 altrimenti",
                 .operands = "1^ operando Relazionale: Fijv, gli utenti che vanno dalla zona di residenza i alla zona "
                             "di servizio j. 2^ operando Relazionale con le stesse articolazioni: Dijv, il tempo (o il "
                             "costo) da i a j. tLim da «Coefficienti...» (--tlim), nelle unità di D.",
                 .units = "quota fra 0 e 1, non percentuale.",
                 .result = "Puntuale con le articolazioni del 1^ operando."}},
      {.command = CMD_RICAVO_UNIT,
       .menuText = "Indice di Ricavo Per Unità di Servizio Offerto",
       .inputs = {R, P},
       .resultType = P,
       .arts = One,
       .further = secondOfOne,
       .routine = art0<RicavoUnit>,
       .guide = {.measures = "Gli spostamenti che una zona attrae per unità del servizio che offre.",
                 .formula = "Rj = Σv Σi Fijv / Sj",
                 .operands = "1^ operando Relazionale: Fijv, i flussi da i a j. 2^ operando Puntuale di una "
                             "articolazione: Sj, il servizio offerto nella zona j (posti, superficie).",
                 .units = "spostamenti attratti per unità di S.",
                 .result = "Puntuale, una articolazione."}},
      {.command = CMD_SURP_TOT,
       .menuText = "Surplus Totale",
       .inputs = {P, R, R},
       .resultType = P,
       .arts = SecondOperand,
       .further = firstOfOneSecondAsThird,
       .routine = art1Coef<SurpTot>,
       .guide =
           {.measures = "Il surplus totale di una zona: il surplus di ogni destinazione pesato, per articolazione, da "
                        "un operando Relazionale (per esempio gli spostamenti).",
            .formula = "Rim = Σj [α/β · ln Xj − Σv μ(v) · Dijv] · Cijm, sulle sole zone j con Xj > 0",
            .operands =
                "1^ operando Puntuale di una articolazione: Xj, la quantità attrattiva della zona j. 2^ operando "
                "Relazionale: Dijv, il costo da i a j nell'articolazione v. 3^ operando Relazionale con le "
                "articolazioni del 2^: Cijm, i pesi (per esempio i flussi) dell'articolazione m. α/β è il coefficiente "
                "«Alfa/Beta:» e μ(v) i «Parametri di Ripartizione» di «Coefficienti...» (--alfabeta, --mu).",
            .units = "le unità del costo generalizzato per quelle di C.",
            .result = "Puntuale con le articolazioni del 2^ operando; una zona j con Xj ≤ 0 non conta."}},
      {.command = CMD_SURP_SERV,
       .menuText = "Surplus Dei Servizi",
       .inputs = {R, P, P},
       .resultType = P,
       .arts = One,
       .further = perHeadArticulations,
       .routine = art0<SurpServ>,
       .guide = {.measures = "Il surplus dei servizi di una zona: il suo ricavo meno il ricavo che avrebbe al rapporto "
                             "medio fra ricavo e C delle zone.",
                 .formula = "Rj = Vj − Cj · Q / Z, con Vj = Σv Σi Fijv · piv e Q = Σk Vk / Ck",
                 .operands = "1^ operando Relazionale: Fijv, gli utenti che vanno dalla zona di residenza i alla zona "
                             "di servizio j. 2^ operando Puntuale con le stesse articolazioni: piv, il prezzo unitario "
                             "per zona di residenza e categoria. 3^ operando Puntuale di una articolazione: Cj, il "
                             "costo (o l'offerta) del servizio della zona j.",
                 .units = "le unità del prezzo (per esempio euro).",
                 .result = "Puntuale, una articolazione."}},
      {.command = CMD_MIN_MAX_MAT,
       .menuText = "Valore Min-Max Matricia&le",
       .kind = List,
       .inputs = {R},
       .list = byArticulationAndRow<MinMaxMat>,
       .guide = {.measures = "Il valore più piccolo e il più grande di ogni articolazione di un operando Relazionale, "
                             "con la coppia di zone dove si trovano.",
                 .formula = "min i,j Fijv e max i,j Fijv; a parità vale la prima coppia, origine per origine",
                 .operands = "1^ operando Relazionale: Fijv.",
                 .units = "le unità dei valori.",
                 .result =
                     "righe nella finestra della lista (con corvana-cli sull'uscita): «<articolazione>», «Min: valore "
                     "[origine,destinazione]», «Max: valore [origine,destinazione]»; nessun operando nuovo."}},
      {.command = CMD_TOT_MAT_ROW,
       .menuText = "Totale matriciale di riga",
       .inputs = {R},
       .resultType = P,
       .routine = matrixTotal<TotMatRow>,
       .guide = {.measures = "Il totale di riga di una matrice: per ogni zona la somma dei suoi valori verso tutte le "
                             "zone (per i flussi, Oi).",
                 .formula = "Riv = Σk Fikv; con «Al Netto Della Diagonale Principale» (10004, --ignora-diagonale) "
                            "senza la relazione della zona con sé stessa",
                 .operands = "1^ operando Relazionale: Fijv.",
                 .units = "le unità dei valori.",
                 .result = "Puntuale con le articolazioni del 1^ operando."}},
      {.command = CMD_TOT_MAT_COL,
       .menuText = "Totale matriciale di colonna",
       .inputs = {R},
       .resultType = P,
       .routine = matrixTotal<TotMatCol>,
       .guide = {.measures = "Il totale di colonna di una matrice: per ogni zona la somma dei valori da tutte le zone "
                             "(per i flussi, Dj).",
                 .formula = "Rjv = Σk Fkjv; con «Al Netto Della Diagonale Principale» (10004, --ignora-diagonale) "
                            "senza la relazione della zona con sé stessa",
                 .operands = "1^ operando Relazionale: Fijv.",
                 .units = "le unità dei valori.",
                 .result = "Puntuale con le articolazioni del 1^ operando."}},
      {.command = CMD_MED_MAT_ROW,
       .menuText = "Media matriciale di riga",
       .inputs = {R},
       .resultType = P,
       .routine = matrixTotal<MedMatRow>,
       .guide = {.measures = "La media di riga di una matrice: per ogni zona la media dei suoi valori verso le zone.",
                 .formula = "Riv = Σk Fikv / n, con n il numero dei valori contati; con «Al Netto Della Diagonale "
                            "Principale» (10004, --ignora-diagonale) senza la relazione della zona con sé stessa, con "
                            "«Al Netto Degli Elementi Nulli» (10005, --ignora-nulli) senza i valori 0",
                 .operands = "1^ operando Relazionale: Fijv.",
                 .units = "le unità dei valori.",
                 .result = "Puntuale con le articolazioni del 1^ operando; 0 quando nessun valore conta."}},
      {.command = CMD_MED_MAT_COL,
       .menuText = "Media matriciale di colonna",
       .inputs = {R},
       .resultType = P,
       .routine = matrixTotal<MedMatCol>,
       .guide = {.measures =
                     "La media di colonna di una matrice: per ogni zona la media dei valori che riceve dalle zone.",
                 .formula = "Rjv = Σk Fkjv / n, con n il numero dei valori contati; con «Al Netto Della Diagonale "
                            "Principale» (10004, --ignora-diagonale) senza la relazione della zona con sé stessa, con "
                            "«Al Netto Degli Elementi Nulli» (10005, --ignora-nulli) senza i valori 0",
                 .operands = "1^ operando Relazionale: Fijv.",
                 .units = "le unità dei valori.",
                 .result = "Puntuale con le articolazioni del 1^ operando; 0 quando nessun valore conta."}},
      {.command = CMD_MED_MAT_GLOBAL,
       .menuText = "Media matriciale globale",
       .kind = List,
       .inputs = {R},
       .list = globalMatrixMean,
       .guide = {.measures = "La media di tutti i valori di ogni articolazione di un operando Relazionale.",
                 .formula = "Mv = Σi Σj Fijv / n, con n il numero dei valori contati; con «Al Netto Della Diagonale "
                            "Principale» (10004, --ignora-diagonale) senza la relazione della zona con sé stessa, con "
                            "«Al Netto Degli Elementi Nulli» (10005, --ignora-nulli) senza i valori 0",
                 .operands = "1^ operando Relazionale: Fijv.",
                 .units = "le unità dei valori.",
                 .result = "righe nella finestra della lista (con corvana-cli sull'uscita): «<articolazione>», «Media: "
                           "...»; nessun operando nuovo; 0 quando nessun valore conta."}},
      {.command = CMD_PROD_VETT_COST,
       .menuText = "Prodotto Vettore x Costante",
       .inputs = {P},
       .resultType = P,
       .asks = Question::Constant,
       .routine = byConstant<ProdVettCost>,
       .guide = {.measures = "Moltiplica ogni valore di un operando Puntuale per una costante.",
                 .formula = "Riv = c · Xiv",
                 .operands = "1^ operando Puntuale: Xiv; c, la costante chiesta prima del calcolo (--costante).",
                 .units = "le unità di X per quelle di c.",
                 .result = "Puntuale con le articolazioni del 1^ operando."}},
      {.command = CMD_PROD_MATR_COST,
       .menuText = "Prodotto Matrice x Costante",
       .inputs = {R},
       .resultType = R,
       .asks = Question::Constant,
       .routine = byConstant<ProdMatrCost>,
       .guide = {.measures = "Moltiplica ogni valore di un operando Relazionale per una costante.",
                 .formula = "Rijv = c · Fijv",
                 .operands = "1^ operando Relazionale: Fijv; c, la costante chiesta prima del calcolo (--costante).",
                 .units = "le unità di F per quelle di c.",
                 .result = "Relazionale con le articolazioni del 1^ operando."}},
      {.command = CMD_PROD_MATR_VETT1,
       .menuText = "Prodotto Matrice x Vettore (Per Righe)",
       .inputs = {R, P},
       .resultType = R,
       .routine = art0<ProdMatrVett1>,
       .guide = {.measures = "Moltiplica ogni riga di una matrice per il valore della sua zona d'origine.",
                 .formula = "Rijv = Fijv · Pi",
                 .operands = "1^ operando Relazionale: Fijv. 2^ operando Puntuale di una articolazione: Pi, letto come "
                             "un vettore di Z valori.",
                 .units = "le unità di F per quelle di P.",
                 .result = "Relazionale con le articolazioni del 1^ operando."}},
      {.command = CMD_PROD_MATR_VETT2,
       .menuText = "Prodotto Matrice x Vettore (Per Colonne)",
       .inputs = {R, P},
       .resultType = R,
       .routine = art0<ProdMatrVett2>,
       .guide = {.measures = "Moltiplica ogni colonna di una matrice per il valore della sua zona di destinazione.",
                 .formula = "Rijv = Fijv · Pj",
                 .operands = "1^ operando Relazionale: Fijv. 2^ operando Puntuale di una articolazione: Pj, letto come "
                             "un vettore di Z valori.",
                 .units = "le unità di F per quelle di P.",
                 .result = "Relazionale con le articolazioni del 1^ operando."}},
      {.command = CMD_REDISTR,
       .menuText = "Ridistribizione Marginali",
       .inputs = {R, P, P},
       .resultType = R,
       .further = oneArticulation,
       .asks = Question::Iterations,
       .routine = iterated<Redistr>,
       .guide = {.measures = "Adatta una matrice (per esempio di flussi) a totali di riga e di colonna dati, "
                             "mantenendone le proporzioni: il bilanciamento biproporzionale (metodo di Furness).",
                 .formula = "n volte: per ogni riga Fij ← Fij · O*i / Σj Fij, poi per ogni colonna Fij ← Fij · D*j / "
                            "Σi Fij; gli zeri restano 0",
                 .operands = "1^ operando Relazionale di una articolazione: Fij, la matrice di partenza. 2^ operando "
                             "Puntuale: O*i, i totali di riga voluti. 3^ operando Puntuale: D*j, i totali di colonna "
                             "voluti. n, le iterazioni chieste prima del calcolo (da 0 a 100, --iterazioni).",
                 .units = "le unità della matrice.",
                 .result = "Relazionale: la matrice bilanciata. Dopo l'ultima iterazione i totali di colonna sono "
                           "quelli voluti e quelli di riga li approssimano; non c'è prova di convergenza, e con Σ O* "
                           "diverso da Σ D* le righe non tornano."}},
      {.command = CMD_OPP_CUMULATIVE,
       .menuText = "Opportunità &Cumulative",
       .inputs = {R, P},
       .resultType = P,
       .further = secondOfOne,
       .asks = Question::Limit,
       .routine = byLimit<OppCumulative>,
       .guide = {.measures = "Quante opportunità (residenti, addetti, servizi) ogni comune raggiunge entro un limite "
                             "di distanza o di tempo.",
                 .formula = "Ai = Σj Dj · [Dij ≤ L]   (L il limite; è la funzione a gradino del decadimento)",
                 .operands = "1^ Relazionale: le distanze o i tempi Dij, una o più articolazioni (per esempio per "
                             "modo); 2^ Puntuale di una articolazione: le opportunità Dj dei comuni di destinazione; "
                             "il limite L alla domanda \"Limite:\" (--limite).",
                 .units = "Le unità delle opportunità (abitanti, addetti...); L nelle unità di Dij.",
                 .result = "Puntuale, un valore per comune e per articolazione del 1^ operando: le opportunità "
                           "raggiungibili, quelle del comune stesso comprese."}},
      {.command = CMD_CATCHMENT_2SFCA,
       .menuText = "Rapporto Offerta-Domanda (&2SFCA)",
       .inputs = {R, P, P},
       .resultType = P,
       .arts = One,
       .further = allOfOne,
       .asks = Question::Limit,
       .routine = byLimit<Catchment2SFCA>,
       .guide = {.measures = "L'offerta di un servizio per unità della domanda che la condivide, che ogni comune "
                             "raggiunge entro il suo bacino (2SFCA, Luo e Wang 2003).",
                 .formula = "Rj = Sj / Σk Pk · [Dkj ≤ L] (0 se nessuna domanda raggiunge j);   "
                            "Ai = Σj Rj · [Dij ≤ L]",
                 .operands = "1^ Relazionale di una articolazione: le distanze o i tempi Dij; 2^ Puntuale: "
                             "l'offerta Sj (medici, posti letto, posti scuola...); 3^ Puntuale: la domanda Pk "
                             "(la popolazione); il bacino L alla domanda \"Limite:\" (--limite).",
                 .units = "Offerta per unità di domanda (per esempio medici per abitante); L nelle unità di Dij.",
                 .result = "Puntuale, un valore per comune. La sua media ponderata con la domanda (comando 414) è "
                           "l'offerta totale divisa per la domanda totale, quando ogni offerta raggiunge qualche "
                           "domanda."}},
      {.command = CMD_CATCHMENT_E2SFCA,
       .menuText = "Rapporto Offerta-Domanda a &Fasce (E2SFCA)",
       .inputs = {R, P, P},
       .resultType = P,
       .arts = One,
       .further = allOfOne,
       .asks = Question::Limit,
       .routine = byLimit<CatchmentE2SFCA>,
       .guide = {.measures = "Il rapporto del 2SFCA con il bacino in tre fasce di distanza, pesate da un "
                             "decadimento gaussiano (E2SFCA, Luo e Qi 2009).",
                 .formula = "Rj = Sj / Σk Pk · W(Dkj);   Ai = Σj Rj · W(Dij);   W = 1 fino a L/3, 0,68 fino a "
                            "2L/3, 0,22 fino a L, 0 oltre",
                 .operands = "Come il 2SFCA: Dij, l'offerta Sj, la domanda Pk e il bacino L (--limite). Con "
                             "L = 30 minuti le fasce sono quelle di Luo e Qi, 0-10, 10-20 e 20-30 minuti: si sceglie "
                             "L come il tempo o la distanza più lunga che gli utenti del servizio percorrono.",
                 .units = "Offerta per unità di domanda; L nelle unità di Dij.",
                 .result = "Puntuale, un valore per comune; come per il 2SFCA, la media ponderata con la domanda "
                           "è l'offerta totale divisa per la domanda totale."}},
      {.command = CMD_ACC_GAUSSIAN,
       .menuText = "Accessibilità &Gaussiana",
       .inputs = {R, P},
       .resultType = P,
       .further = secondOfOne,
       .routine = byLimit<AccGaussian>,
       .guide = {.measures = "L'accessibilità gravitazionale con un decadimento gaussiano: le opportunità vicine "
                             "contano quasi per intero, quelle lontane svaniscono in fretta.",
                 .formula = "Ai = Σj Dj · exp(−β · Dij²)   (β per articolazione, da Coefficienti...; gli "
                            "esponenziali e le potenze: Di Distanza 327 e 330, poi Accessibilità Semplice 333)",
                 .operands = "1^ Relazionale: le distanze o i tempi Dij, una o più articolazioni; 2^ Puntuale di "
                             "una articolazione: le opportunità Dj; β(v) dai Parametri di Impedenza (--beta).",
                 .units = "Le unità delle opportunità; β nell'inverso del quadrato delle unità di Dij.",
                 .result = "Puntuale, un valore per comune e per articolazione del 1^ operando."}},
      {.command = CMD_ACC_LOGISTIC,
       .menuText = "Accessibilità &Logistica",
       .inputs = {R, P},
       .resultType = P,
       .further = secondOfOne,
       .asks = Question::Limit,
       .routine = byLimit<AccLogistic>,
       .guide = {.measures = "L'accessibilità gravitazionale con un decadimento logistico: il peso resta alto fino "
                             "al limite, dove vale la metà, e poi cade.",
                 .formula = "Ai = Σj Dj / (1 + exp(β · (Dij − L)))",
                 .operands = "1^ Relazionale: le distanze o i tempi Dij; 2^ Puntuale di una articolazione: le "
                             "opportunità Dj; β(v) dai Parametri di Impedenza (--beta), la ripidità; L, la distanza "
                             "del peso 1/2, alla domanda \"Limite:\" (--limite).",
                 .units = "Le unità delle opportunità; β nell'inverso delle unità di Dij.",
                 .result = "Puntuale, un valore per comune e per articolazione del 1^ operando."}},
      {.command = CMD_ACC_LINEAR,
       .menuText = "Accessibilità Li&neare",
       .inputs = {R, P},
       .resultType = P,
       .further = secondOfOne,
       .asks = Question::Limit,
       .routine = byLimit<AccLinear>,
       .guide = {.measures = "L'accessibilità gravitazionale con un peso che cala in linea retta fino a 0 al limite.",
                 .formula = "Ai = Σj Dj · max(0, 1 − Dij / L)",
                 .operands = "1^ Relazionale: le distanze o i tempi Dij; 2^ Puntuale di una articolazione: le "
                             "opportunità Dj; L alla domanda \"Limite:\" (--limite).",
                 .units = "Le unità delle opportunità; L nelle unità di Dij.",
                 .result = "Puntuale, un valore per comune e per articolazione del 1^ operando."}},
      {.command = CMD_CALIBRATE_EXPONENTIAL,
       .menuText = "Calibrazione Decadimento &Esponenziale",
       .kind = List,
       .inputs = {R, R},
       .further = firstAndSecondOfOne,
       .list = twoMatrices<CalibraEsponenziale>,
       .guide = {.measures = "Il β del decadimento esponenziale con cui un modello doppiamente vincolato riproduce "
                             "la lunghezza media degli spostamenti osservati (metodo di Hyman).",
                 .formula = "T̂ij = ai Oi bj Dj exp(−β Dij), bilanciato su Oi = Σj Fij e Dj = Σi Fij dalla "
                            "Ridistribuzione Marginali (405); β tale che Σ T̂ij Dij / Σ T̂ij = Σ Fij Dij / Σ Fij (per "
                            "l'esponenziale è anche la massima verosimiglianza). SRMSE = √(Σ (Fij − T̂ij)² / n) / "
                            "(Σ Fij / n); R² = 1 − Σ (Fij − T̂ij)² / Σ (Fij − F̄)².",
                 .operands = "1^ Relazionale di una articolazione: i flussi osservati Fij (per esempio il "
                             "pendolarismo); 2^ Relazionale di una articolazione: le distanze o i tempi Dij.",
                 .units = "β nell'inverso delle unità di Dij; le lunghezze medie nelle unità di Dij; SRMSE e R² "
                          "senza unità.",
                 .result = "Righe nella finestra di elenco (e sull'uscita di corvana-cli): β, la lunghezza media "
                           "osservata e quella del modello, SRMSE e R² dei flussi, i modelli fatti con la "
                           "tolleranza, se converge, e le iterazioni del bilanciamento."}},
      {.command = CMD_CALIBRATE_POWER,
       .menuText = "Calibrazione Decadimento di &Potenza",
       .kind = List,
       .inputs = {R, R},
       .further = firstAndSecondOfOne,
       .asks = Question::CostAdded,
       .list = twoMatricesAndCostAdded<CalibraPotenza>,
       .guide = {.measures = "Il β del decadimento di potenza di un modello doppiamente vincolato, in due modi: che "
                             "riproduce la lunghezza media osservata (Hyman) o che massimizza la verosimiglianza dei "
                             "flussi osservati.",
                 .formula = "T̂ij = ai Oi bj Dj (Dij + c0)^−β, bilanciato su Oi e Dj dalla Ridistribuzione "
                            "Marginali (405); con Cij = Dij + c0, Hyman: Σ T̂ij Cij / Σ T̂ij = Σ Fij Cij / Σ Fij; "
                            "massima verosimiglianza: Σ T̂ij ln Cij / Σ T̂ij = Σ Fij ln Cij / Σ Fij. SRMSE e R² "
                            "come per l'esponenziale.",
                 .operands = "1^ Relazionale di una articolazione: i flussi osservati Fij; 2^ Relazionale di una "
                             "articolazione: le distanze o i tempi Dij; alla domanda \"Costo aggiunto:\" "
                             "(--costo-aggiunto) c0, aggiunto a ogni Dij (0 per nessuno). Le coppie di costo "
                             "Dij + c0 ≤ 0 restano fuori: con c0 = 0 la diagonale delle distanze; c0 = 2 km dà un "
                             "costo agli spostamenti nel comune.",
                 .units = "β senza unità; le medie nelle unità di Dij, o del loro logaritmo; c0 nelle unità di "
                          "Dij.",
                 .result = "Righe nella finestra di elenco (e sull'uscita di corvana-cli) per i due modi: β, le medie "
                           "osservata e del modello, SRMSE e R², i modelli fatti con la tolleranza, se converge, "
                           "e le coppie escluse."}},
      {.command = CMD_ACCESS_INEQUALITY,
       .menuText = "&Disuguaglianza dell'Accessibilità",
       .kind = List,
       .inputs = {P, P},
       .further = secondOfOne,
       .list = weightedBySecond<AccessInequalityLines>,
       .guide = {.measures = "Quanto l'accessibilità è distribuita in modo diseguale tra i residenti: gli indici di "
                             "Gini e di Theil ponderati con la popolazione.",
                 .formula = "Ā = Σi Pi Ai / Σi Pi;   Gini = 1 − Σk (Pk / ΣP) · (L(k−1) + L(k)), L la curva di "
                            "Lorenz dei comuni in ordine crescente di Ai;   Theil = Σi (Pi / ΣP) · (Ai / Ā) · "
                            "ln(Ai / Ā)",
                 .operands = "1^ Puntuale: un'accessibilità Ai, una o più articolazioni (per esempio il risultato "
                             "di 406-411); 2^ Puntuale di una articolazione: la popolazione Pi.",
                 .units = "Gini da 0 (uguaglianza) a 1; Theil da 0 (uguaglianza) in su; la media nelle unità di Ai.",
                 .result = "Righe nella finestra di elenco per articolazione: la media ponderata, Gini, Theil e i "
                           "comuni contati (con residenti e un valore non negativo)."}},
      {.command = CMD_COEFFICIENTS,
       .menuText = "Coefficienti...",
       .kind = Setting,
       .setting = editCoefficients,
       .guide = {.measures = "Imposta i coefficienti degli indicatori: β e μ per articolazione, Alfa/Beta e tLim.",
                 .formula =
                     "β(v) in exp(−β · D) e D^(−β) (327-332); μ(v) pesi delle articolazioni (328, 329, 331, 332) e del "
                     "costo (354, 393); Alfa/Beta nel surplus (354, 355, 393); tLim nei comandi condizionati (388-391)",
                 .operands = "nessun operando: la finestra «Parametri per Operatori...»; con corvana-cli --beta, --mu, "
                             "--alfabeta, --tlim.",
                 .units = "β nell'inverso dell'unità delle distanze nell'esponenziale, adimensionale nella potenza; "
                          "tLim nell'unità dei tempi.",
                 .result =
                     "nessun operando: i coefficienti valgono per la sessione, sono 0 all'avvio e non si salvano."}},
      // The composite commands take the inputs and the further condition of their first step.
      {.command = CMD_COMPOSITE_ACCESSIBILITY,
       .menuText = "Accessibilità &Composita",
       .kind = Composite,
       .inputs = {R, P},
       .resultType = P,
       .further = secondOfOne,
       .steps = compositeAfter(CMD_ACC_SEMPL),
       .guide = {.measures =
                     "Un indice unico di accessibilità fra 0 e 1 per zona, che riassume tutte le articolazioni.",
                 .formula = "R = normalizzazione zero-max (326) della mediana di riga (317) della normalizzazione "
                            "zero-max (326) di «Accessibilità Semplice» (333)",
                 .operands = "1^ operando Relazionale: Wijv, il peso della relazione da i a j (di solito un'impedenza, "
                             "come exp(−β · Dij) di 327 o Dij^(−β) di 330). 2^ operando Puntuale di una articolazione: "
                             "Pj, la quantità della zona j (residenti, addetti, servizi).",
                 .units = "adimensionale, fra 0 e 1 con valori non negativi.",
                 .result = "Puntuale, una articolazione, al posto dei due operandi."}},
      {.command = CMD_COMPOSITE_INFLUENCE,
       .menuText = "Influenza Com&posita",
       .kind = Composite,
       .inputs = {R, P},
       .resultType = P,
       .further = secondOfOne,
       .steps = compositeAfter(CMD_INF_SEMPL),
       .guide = {.measures = "Un indice unico di influenza fra 0 e 1 per zona, che riassume tutte le articolazioni.",
                 .formula = "R = normalizzazione zero-max (326) della mediana di riga (317) della normalizzazione "
                            "zero-max (326) di «Influenza Semplice» (335)",
                 .operands = "1^ operando Relazionale: Wijv, il peso della relazione da i a j (di solito un'impedenza, "
                             "come exp(−β · Dij) di 327 o Dij^(−β) di 330). 2^ operando Puntuale di una articolazione: "
                             "Pi, la quantità della zona i (residenti, addetti, servizi).",
                 .units = "adimensionale, fra 0 e 1 con valori non negativi.",
                 .result = "Puntuale, una articolazione, al posto dei due operandi."}},
      {.command = CMD_COMPOSITE_INDEPENDENCE,
       .menuText = "Indipendenza Composi&ta",
       .kind = Composite,
       .inputs = {R, P},
       .resultType = P,
       .further = oneArticulation,
       .steps = compositeAfter(CMD_INDIPENDENZA),
       .guide =
           {.measures = "Un indice unico di indipendenza fra 0 e 1 per zona, che riassume tutte le articolazioni.",
            .formula = "R = normalizzazione zero-max (326) della mediana di riga (317) della normalizzazione zero-max "
                       "(326) di «Indipendenza Semplice» (337)",
            .operands =
                "1^ operando Relazionale di una articolazione: Wij, i flussi o i pesi fra le zone (Wii la relazione "
                "interna della zona). 2^ operando Puntuale: Piv, la quantità della zona i nell'articolazione v.",
            .units = "adimensionale, fra 0 e 1 con valori non negativi.",
            .result = "Puntuale, una articolazione, al posto dei due operandi."}},
      {.command = CMD_IGNORE_DIAG,
       .menuText = "Al Netto Della Diagonale Principale",
       .kind = Setting,
       .setting = toggle,
       .guide = {.measures = "Lascia fuori, o rimette, la relazione di ogni zona con sé stessa nei totali e nelle "
                             "medie di matrice (396-400).",
                 .formula = "con il segno di spunta i valori Fiiv non contano",
                 .operands = "nessun operando; con corvana-cli --ignora-diagonale.",
                 .units = "nessuna.",
                 .result = "nessun operando: il segno di spunta della voce del menu."}},
      {.command = CMD_IGNORE_NULL,
       .menuText = "Al Netto Degli Elementi Nulli",
       .kind = Setting,
       .setting = toggle,
       .guide =
           {.measures =
                "Lascia fuori, o rimette, i valori uguali a 0 nelle medie di matrice (398-400); i totali non cambiano.",
            .formula = "con il segno di spunta i valori Fijv = 0 non contano nel numero n dei valori",
            .operands = "nessun operando; con corvana-cli --ignora-nulli.",
            .units = "nessuna.",
            .result = "nessun operando: il segno di spunta della voce del menu."}},
  };
}

}  // namespace

// The one way to the table, which is handed out as const so that no caller can change a descriptor
// that others point to. The reference holds for the whole run and need not be copied.
const std::vector<IndicatorDescriptor>& indicatorTable() {
  // Built by the first call and kept; the language makes sure that threads arriving together build
  // it only once. The entries copy conditions defined above at namespace level, such as
  // secondOfOne, and these have to be ready by then, so the first call should come after the
  // program has started and not from the initialiser of a global in another source.
  static const std::vector<IndicatorDescriptor> table = buildTable();
  return table;
}

// Gives null for a number that is not in the table, which callers have to test: RunIndicator,
// StatisticLines and IndicatorCommand do so before anything else. The chain of a composite command
// does not test it, so every step written in the table must be kDropFirst or the number of an
// entry.
const IndicatorDescriptor* findIndicator(int command) {
  const auto& table = indicatorTable();
  // A search from the first entry on. The table is short and the look-up is made once or a few
  // times per command, not once per value, so no index is kept beside it.
  const auto it = std::find_if(table.begin(), table.end(), [command](const auto& d) { return d.command == command; });
  // Turns the iterator into a plain pointer to the entry inside the static vector. It stays valid
  // for the run and is the same for every search of that number, so two pointers can be compared
  // to tell whether they mean the same command.
  return it == table.end() ? nullptr : &*it;
}

// The tests go from cheap to particular, and their order matters: the count comes first, then
// types and filters, and the condition of the entry last, because that one reads operands by their
// index without asking whether they are there.
bool operandsFit(const Kab& kab, const IndicatorDescriptor& command) {
  // A setting works on no operand and can be changed at any moment, whatever is loaded. Without
  // this line the count below would let it through only while no operand is held, as its list of
  // inputs is empty.
  if (command.kind == IndicatorKind::Setting) return true;
  const int n = kab.numOp();
  // Exactly as many as the command takes, not at least as many: with three operands held, a
  // command of two inputs does not fit, even if the first two are of the right type. This is also
  // what allows the conditions to read operands[1] and operands[2] without a check of their own.
  if (n != static_cast<int>(command.inputs.size())) return false;
  for (int s = 0; s < n; ++s) {
    // Place by place, so the same operands loaded in another order do not fit: the accessibilities
    // want the Relazionale one first, while the surplus commands want a Puntuale one there.
    if (command.inputs[s] != kab.operands[s].dataType) return false;
    // In the mode per comune filtered on macrozones the operands of one command must share the
    // filter of operand 1. A whole operand, whose filter is -1, is therefore not combined with one
    // filtered on a macrozone, nor two filtered on different ones. For s = 0 the operand is
    // compared with itself and passes. In the other modes the filter is not looked at.
    if (kab.zonType == kPerComuneFiltered && kab.operands[s].zonFilter != kab.operands[0].zonFilter) return false;
  }
  // An entry that sets no further condition has no test to call, and count, types and filters are
  // then enough. The conditions on articulations are all here, so an operand of the right type can
  // still be refused for having too many or too few of them.
  return !command.further.test || command.further.test(kab);
}

// The box for the iterations has a title of its own, the same one that takeAnswer puts on its
// message about the limit of 100, so the two are seen to belong together. The other questions are
// headed by the caption of the command that asks them.
std::string questionCaption(const IndicatorDescriptor& command) {
  return command.asks == Question::Iterations ? kIterationsCaption : captionOf(command);
}

// Reads the text by the kind of question and gives nothing when it is not a number of that kind.
// It does not look at the range: an iteration count of 250 is read as it stands and brought down
// later by takeAnswer, with a message.
std::optional<double> readAnswer(Question question, const std::string& text) {
  // The constant, the limit and the added cost may have decimals. Only the iterations are counted,
  // so they alone go on to the reader for whole numbers.
  if (question != Question::Iterations) return platform::typedNumber(text);
  const std::optional<int> count = platform::typedInteger(text);
  // The count is widened to double so that every question has the same type of answer. A double
  // holds each 32-bit integer exactly, so turning it back into an int in takeAnswer gives the
  // number that was typed.
  return count ? std::optional<double>(*count) : std::nullopt;
}

// Only asks: kab is const here, and nothing is stored until takeAnswer is given the result. An
// empty return means that there is no new answer, not that the command is to stop:
// IndicatorCommand goes on and runs it with the value already held, also after the box was
// cancelled.
std::optional<double> askQuestion(const Kab& kab, Ui& ui, const IndicatorDescriptor& command) {
  // No box is shown for a command without a question. The caller gets the same empty result as
  // after a cancelled box, and in both cases takeAnswer leaves the stored values as they are.
  if (command.asks == Question::None) return std::nullopt;
  const bool iterations = command.asks == Question::Iterations;
  // Made once before the loop, because the input box and the message about an unreadable text have
  // to carry the same title each time round.
  const std::string caption = questionCaption(command);
  // The constant's box opens empty, the iterations' on the last count.
  std::string text = iterations ? std::to_string(kab.theCounter) : std::string();
  // Until the answer reads as a number, saying so when it does not and
  // offering the text again.
  for (;;) {
    // Leaving the box is the only way out of the loop without a number. The text is passed in as
    // well as read back, and it is declared outside the loop, so what was typed is still there to
    // be corrected at the next round.
    if (!ui.GetName(caption, questionPrompt(command.asks), 8, text)) return std::nullopt;
    // The test asks whether there is a value, not whether it differs from 0, so a typed 0 is
    // accepted: a constant of 0, no iterations, or no added cost are all proper answers.
    if (const auto value = readAnswer(command.asks, text)) return value;
    // Reached only when the text could not be read. The message quotes the text, and after it the
    // loop opens the box again, with no limit to the number of tries.
    ui.messageBox(platform::notANumberText(text), caption, MB_OK | MB_ICONEXCLAMATION);
  }
}

// Stores the answer where the routine will find it; the routines take no argument for it. It
// therefore has to run before the calculation: the dispatcher calls it first for a result and
// before making the lines of a list. Each question has a field of its own, so giving a limit does
// not disturb the last constant. Without an answer the field keeps its value, which is how a
// command uses the last one again. The steps of a composite command are run without an answer, so
// a step that asks something would use the value held.
void takeAnswer(Kab& kab, Ui& ui, const IndicatorDescriptor& command, std::optional<double> answer) {
  // Kept in single precision like the values it multiplies, so of a long number only about seven
  // digits are used: 0.123456789 is held as roughly 0.12345679.
  if (command.asks == Question::Constant && answer) kab.theConstant = static_cast<float>(*answer);
  // Rounded to float as the distances are, which matters for a pair exactly at the limit. The
  // float nearest to 12.3 is about 12.30000019, a little above the double 12.3: a distance held as
  // that float equals a limit rounded in the same way, but would lie beyond one kept as a double.
  if (command.asks == Question::Limit && answer) kab.theLimit = static_cast<float>(*answer);
  // Kept apart from the limit, although both are measured in the units of the distances, so that
  // calibrating with an added cost does not change the catchment used by the next accessibility.
  if (command.asks == Question::CostAdded && answer) kab.theCostAdded = static_cast<float>(*answer);
  // The checks below concern the iteration count alone. Without this line a command that asks
  // something else, or nothing, could show the message about the 100 iterations.
  if (command.asks != Question::Iterations) return;
  // The cast drops a fraction, so 7.9 from a direct caller counts as 7; a number typed in the box
  // has no fraction, because readAnswer takes only whole numbers for this question. The answer has
  // to lie within the range of an int, since the cast is undefined outside it.
  if (answer) kab.theCounter = static_cast<int>(*answer);
  // Done whether or not an answer was given, so a count that was already held is checked too. A
  // negative count becomes 0 without a message; with 0 the balancing makes no pass over the
  // matrix, as the guide's "n volte" says.
  if (kab.theCounter < 0) kab.theCounter = 0;
  // 100 itself is allowed and passes without a message; 101 is the first count to be cut.
  if (kab.theCounter > 100) {
    // Said before the calculation starts, so that the user knows the result comes from fewer
    // iterations than were asked for. A negative count, raised above, is not announced.
    ui.messageBox("Il valore del numero di iterazioni\ne' stato limitato a 100", kIterationsCaption,
                  MB_OK | MB_ICONINFORMATION);
    // The stored count is replaced and not only limited for this run: after an answer of 250 the
    // next box opens on 100, and running again without a new answer shows no second message.
    kab.theCounter = 100;
  }
}

// Takes the state wanted and not a request to turn it over, so calling it twice with the same
// value does no harm. It changes only the setting: results already made keep the values they were
// computed with, and the lines of a list have to be asked for again.
void SetSwitch(Kab& kab, Ui& ui, int command, bool on) {
  // Stored as 1 or 0, the two values that toggle tells apart when it reads the switch back.
  switchOf(kab, command) = on ? 1 : 0;
  // The number of the command is also that of its menu item, so the tick can be set without a
  // table to translate one into the other. It comes after the stored value and always follows it.
  ui.checkMenuItem(command, on);
}

// The names of the options that carry an answer on the command line, written without their dashes:
// "costante" is the --costante of the guide's texts. A question may have more than one name, so
// the caller has to try each; the iterations answer to two.
const std::vector<std::string>& questionFlags(Question question) {
  // Static, because the function returns a reference: the lists have to be there after it has
  // returned. They are made once, and a caller may keep the reference for the run.
  static const std::vector<std::string> none, constant = {"costante"}, iterations = {"iterazioni", "contatore"},
                                              limit = {"limite"}, costAdded = {"costo-aggiunto"};
  // Every kind of question has its own case and there is no default, so a compiler that checks
  // enumerations can point out a new kind that was not added here.
  switch (question) {
    case Question::Constant:
      return constant;
    case Question::Iterations:
      return iterations;
    case Question::Limit:
      return limit;
    case Question::CostAdded:
      return costAdded;
    // No question means no option: the empty list lets a caller loop over the names without
    // treating this case apart.
    case Question::None:
      break;
  }
  return none;
}

// The words shown beside the input field. They match the ones that the guide's texts quote, such
// as "Limite:" and "Costo aggiunto:", so a change here has to be made in those texts too.
const char* questionPrompt(Question question) {
  switch (question) {
    case Question::Iterations:
      return "Numero iterazioni:";
    case Question::Limit:
      return "Limite:";
    case Question::CostAdded:
      return "Costo aggiunto:";
    // Stands for the constant and for every kind that has no case above. askQuestion returns
    // before it gets here when there is no question, so None does not show this prompt; a new kind
    // of question needs its own case, or its box would ask for a constant.
    default:
      return "Costante:";
  }
}

// With a question given, the commands that ask it; without one, all commands that ask anything.
// Question::Constant gives the two products by a constant, 401 and 402. Question::None gives an
// empty list, not the commands without a question, because these are left out before the
// comparison is made.
std::vector<int> commandsAsking(std::optional<Question> question) {
  std::vector<int> commands;
  // In the order of the table, which need not be that of the menu or of the numbers, so a caller
  // that wants them sorted has to do it. Entries added to the table with a question appear here
  // without further work.
  for (const IndicatorDescriptor& d : indicatorTable())
    if (d.asks != Question::None && (!question || d.asks == *question)) commands.push_back(d.command);
  return commands;
}

// Joins numbers as an Italian sentence would, for messages that name several commands: one number
// stands alone, two give "401 e 402", and three give "401, 402 e 405". An empty list gives an
// empty text.
std::string numbersInWords(const std::vector<int>& numbers) {
  std::string text;
  // The first number is tested before the last, because a list of one is both: tested the other
  // way round, a single 405 would come out as " e 405". With three numbers, k = 0 adds nothing
  // before it, k = 1 adds a comma, and k = 2 adds "e", since 2 + 1 is the size.
  for (std::size_t k = 0; k < numbers.size(); ++k)
    text += (k == 0 ? "" : k + 1 == numbers.size() ? " e " : ", ") + std::to_string(numbers[k]);
  return text;
}

// The name of a command wherever it is shown outside the menu: titles of boxes, messages, the
// guide and its index. It is taken from the menu's own text, so renaming the item renames it
// everywhere. The "&" that marks the shortcut letter is removed: "Percentuale di &Colonna" becomes
// "Percentuale di Colonna".
std::string captionOf(const IndicatorDescriptor& command) {
  return plainMenuText(command.menuText);
}

}  // namespace kab
