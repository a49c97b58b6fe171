/*
 * Keeps a tableau in which each row of rows_ gives one basic symbol as a constant plus multiples
 * of non-basic symbols, which stand at zero. addConstraint hands a constraint to tryToAdd, where
 * makeRow writes it in the current non-basic symbols, chooseSubject or an artificial variable
 * finds it a place, and optimize pivots until the weighted errors are least. rows_, objective_ and
 * artificial_ must agree on which symbols are basic, so a new or pivoted row goes through
 * substitute before it is stored.
 */
#include "platform/uikit/ZuLinearSolver.h"

#include <cmath>
#include <limits>

#include "platform/foundation/ZuException.h"

namespace {

bool nearZero(double value) { return std::abs(value) < 1e-8; }

}  // namespace

void ZuLinearSolver::Row::insert(Symbol symbol, double coefficient) {
  // A cell that cancels is removed, since other methods take a symbol's presence to mean that it
  // takes part in the row.
  const double sum = (cells[symbol] += coefficient);
  if (nearZero(sum)) cells.erase(symbol);
}

void ZuLinearSolver::Row::insert(const Row& row, double coefficient) {
  constant += row.constant * coefficient;
  for (const auto& [symbol, value] : row.cells) insert(symbol, value * coefficient);
}

double ZuLinearSolver::Row::coefficientFor(Symbol symbol) const {
  auto it = cells.find(symbol);
  return it == cells.end() ? 0 : it->second;
}

void ZuLinearSolver::Row::reverseSign() {
  constant = -constant;
  for (auto& cell : cells) cell.second = -cell.second;
}

void ZuLinearSolver::Row::solveFor(Symbol symbol) {
  // The symbol must be in the row, or cells[symbol] would add a zero to divide by. For example, 0
  // = 30 - x + s has the factor 1 for x and becomes x = 30 + s.
  const double coefficient = -1.0 / cells[symbol];
  cells.erase(symbol);
  constant *= coefficient;
  for (auto& cell : cells) cell.second *= coefficient;
}

void ZuLinearSolver::Row::solveForEx(Symbol lhs, Symbol rhs) {
  insert(lhs, -1.0);
  solveFor(rhs);
}

void ZuLinearSolver::Row::substitute(Symbol symbol, const Row& row) {
  auto it = cells.find(symbol);
  if (it == cells.end()) return;
  const double coefficient = it->second;
  cells.erase(it);
  insert(row, coefficient);
}

ZuLinearSolver::Symbol ZuLinearSolver::newSymbol(Kind kind) { return {nextId_++, kind}; }

ZuLinearSolver::Variable ZuLinearSolver::newVariable() {
  variables_.push_back(newSymbol(Kind::External));
  return variables_.size() - 1;
}

ZuLinearSolver::Symbol ZuLinearSolver::symbolOf(Variable variable) {
  if (variable >= variables_.size()) {
    ZuException::throwExceptionWithNameReason("NSInvalidArgumentException", "unknown solver variable");
  }
  return variables_[variable];
}

double ZuLinearSolver::valueOf(Variable variable) const {
  if (variable >= variables_.size()) return 0;
  // A variable without a row is non-basic and so stands at zero. An unknown one also answers 0
  // here, where symbolOf throws.
  auto it = rows_.find(variables_[variable]);
  return it == rows_.end() ? 0 : it->second.constant;
}

ZuLinearSolver::Row ZuLinearSolver::makeRow(const std::vector<Term>& terms, double constant, Relation relation,
                                            double strength, Tag& tag) {
  Row row;
  row.constant = constant;
  for (const auto& term : terms) {
    if (nearZero(term.coefficient)) continue;
    const Symbol symbol = symbolOf(term.variable);
    if (auto it = rows_.find(symbol); it != rows_.end()) {
      row.insert(it->second, term.coefficient);
    } else {
      row.insert(symbol, term.coefficient);
    }
  }
  const bool required = strength == kRequired;
  if (relation == Relation::Equal) {
    if (required) {
      tag.marker = newSymbol(Kind::Dummy);
      row.insert(tag.marker, 1);
    } else {
      // Errors either way, both weighed in the objective.
      tag.marker = newSymbol(Kind::Error);
      tag.other = newSymbol(Kind::Error);
      // The marker takes what the expression is above zero and other what it is below: w - 300 at
      // w = 260 gives other = 40, which costs 400 at strength 10.
      row.insert(tag.marker, -1);
      row.insert(tag.other, 1);
      objective_.insert(tag.marker, strength);
      objective_.insert(tag.other, strength);
    }
  } else {
    // expr + slack = 0 makes expr <= 0; expr - slack = 0 makes expr >= 0.
    const double sign = relation == Relation::LessOrEqual ? 1 : -1;
    tag.marker = newSymbol(Kind::Slack);
    row.insert(tag.marker, sign);
    if (!required) {
      tag.other = newSymbol(Kind::Error);
      // The error has the opposite sign to the slack, so a weak x - 100 <= 0 is met at x = 130 by
      // an error of 30.
      row.insert(tag.other, -sign);
      objective_.insert(tag.other, strength);
    }
  }
  // With the constant at or above zero, a slack or error with a negative coefficient gets a value
  // at or above zero when solved for; chooseSubject relies on this.
  if (row.constant < 0) row.reverseSign();
  return row;
}

ZuLinearSolver::Symbol ZuLinearSolver::chooseSubject(const Row& row, const Tag& tag) const {
  // An external symbol may take any value, negative ones too, so it can become basic whatever its
  // coefficient.
  for (const auto& cell : row.cells) {
    if (cell.first.kind == Kind::External) return cell.first;
  }
  for (const Symbol& symbol : {tag.marker, tag.other}) {
    if ((symbol.kind == Kind::Slack || symbol.kind == Kind::Error) && symbol.isValid() &&
        row.coefficientFor(symbol) < 0) {
      return symbol;
    }
  }
  return {};
}

bool ZuLinearSolver::addConstraint(const std::vector<Term>& terms, double constant, Relation relation,
                                   double strength) {
  // A refused constraint may have pivoted the tableau on its way out.
  auto rows = rows_;
  // makeRow weighs the new errors in the objective before the constraint is known to fit, so the
  // objective is put back along with the rows.
  auto objective = objective_;
  if (tryToAdd(terms, constant, relation, strength)) return true;
  rows_ = std::move(rows);
  objective_ = std::move(objective);
  return false;
}

bool ZuLinearSolver::tryToAdd(const std::vector<Term>& terms, double constant, Relation relation, double strength) {
  Tag tag;
  Row row = makeRow(terms, constant, relation, strength, tag);
  Symbol subject = chooseSubject(row, tag);
  if (!subject.isValid()) {
    bool allDummies = true;
    for (const auto& cell : row.cells) allDummies = allDummies && cell.first.kind == Kind::Dummy;
    if (allDummies) {
      // The variables have cancelled out. After a required x = 30, a second x = 30 leaves 0 and is
      // kept under its dummy, while x = 40 leaves 10 and is refused.
      if (!nearZero(row.constant)) return false;
      subject = tag.marker;
    }
  }
  if (!subject.isValid()) {
    if (!addWithArtificialVariable(row)) return false;
  } else {
    row.solveFor(subject);
    substitute(subject, row);
    rows_[subject] = std::move(row);
  }
  optimize(objective_);
  return true;
}

bool ZuLinearSolver::addWithArtificialVariable(const Row& row) {
  // Minimise an artificial variable standing for the row; the row can hold
  // exactly when it reaches zero.
  const Symbol art = newSymbol(Kind::Slack);
  rows_[art] = row;
  Row artificial = row;
  // substitute reaches this local row only through artificial_. Without it the pivots would leave
  // the row unchanged and optimize would not see its progress.
  artificial_ = &artificial;
  optimize(artificial);
  artificial_ = nullptr;
  const bool success = nearZero(artificial.constant);
  if (auto it = rows_.find(art); it != rows_.end()) {
    Row basic = std::move(it->second);
    rows_.erase(it);
    if (basic.cells.empty()) return success;
    // The artificial variable is still basic, so it is swapped for a slack or error symbol; once
    // non-basic it stands at zero and its cells can be dropped below.
    Symbol entering;
    for (const auto& cell : basic.cells) {
      if (cell.first.kind == Kind::Slack || cell.first.kind == Kind::Error) {
        entering = cell.first;
        break;
      }
    }
    if (!entering.isValid()) return false;
    basic.solveForEx(art, entering);
    substitute(entering, basic);
    rows_[entering] = std::move(basic);
  }
  for (auto& entry : rows_) entry.second.cells.erase(art);
  objective_.cells.erase(art);
  return success;
}

void ZuLinearSolver::substitute(Symbol symbol, const Row& row) {
  for (auto& entry : rows_) entry.second.substitute(symbol, row);
  objective_.substitute(symbol, row);
  if (artificial_) artificial_->substitute(symbol, row);
}

void ZuLinearSolver::optimize(Row& objective) {
  for (;;) {
    Symbol entering;
    // Cells are ordered by id, so the lowest id enters, and the strict comparison of ratios below
    // keeps the lowest id on a tie. This is Bland's rule, which keeps pivots that gain nothing
    // from going round in a circle.
    for (const auto& cell : objective.cells) {
      if (cell.first.kind != Kind::Dummy && cell.second < 0) {
        entering = cell.first;
        break;
      }
    }
    if (!entering.isValid()) return;
    // The row that limits the entering symbol first.
    auto leaving = rows_.end();
    double best = std::numeric_limits<double>::max();
    for (auto it = rows_.begin(); it != rows_.end(); ++it) {
      if (it->first.kind == Kind::External) continue;
      const double coefficient = it->second.coefficientFor(entering);
      if (coefficient >= 0) continue;
      // The value of the entering symbol at which this row's basic symbol falls to zero: 8 - 2e
      // gives 4. Taking the smallest keeps the other slack and error rows from going negative.
      const double ratio = -it->second.constant / coefficient;
      if (ratio < best) {
        best = ratio;
        leaving = it;
      }
    }
    // Every error is weighed positively, so the objective has a floor.
    if (leaving == rows_.end()) {
      ZuException::throwExceptionWithNameReason("NSInternalInconsistencyException", "unbounded layout objective");
    }
    const Symbol leavingSymbol = leaving->first;
    Row row = std::move(leaving->second);
    rows_.erase(leaving);
    row.solveForEx(leavingSymbol, entering);
    substitute(entering, row);
    rows_[entering] = std::move(row);
  }
}
