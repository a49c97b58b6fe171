#pragma once
// ZuLinearSolver: an incremental simplex solver for linear equalities and
// inequalities with priorities, in the manner of the Cassowary algorithm.
// Required constraints hold exactly or are refused; weaker ones are kept as
// well as their weights allow, the error of each weighed by its strength.
//
//   ZuLinearSolver solver;
//   auto x = solver.newVariable();
//   auto w = solver.newVariable();
//   solver.addConstraint({{x, 1}}, -30, ZuLinearSolver::Relation::GreaterOrEqual);   // x >= 30
//   solver.addConstraint({{x, 1}, {w, 1}}, -290, ZuLinearSolver::Relation::Equal);  // x + w = 290
//   solver.addConstraint({{w, 1}}, -300, ZuLinearSolver::Relation::Equal, 10);      // w = 300, if it can
//   solver.valueOf(w);                                                               // 260
//
// Each constraint reads "sum of coefficient x variable + constant  RELATION  0".

#include <cstddef>
#include <map>
#include <vector>

class ZuLinearSolver {
 public:
  using Variable = std::size_t;
  enum class Relation { LessOrEqual, Equal, GreaterOrEqual };
  struct Term {
    Variable variable;
    double coefficient;
  };
  // The strength of a constraint that must hold.
  static constexpr double kRequired = -1;

  Variable newVariable();

  // Adds the constraint and solves again. NO when a required constraint
  // cannot hold together with the required ones added before; it is then
  // left out.
  [[nodiscard]] bool addConstraint(const std::vector<Term>& terms, double constant, Relation relation,
                                   double strength = kRequired);

  // The variable's value in the best solution so far.
  double valueOf(Variable variable) const;

 private:
  enum class Kind { External, Slack, Error, Dummy };
  struct Symbol {
    std::size_t id = 0;  // 0: none
    Kind kind = Kind::External;
    bool operator<(const Symbol& other) const { return id < other.id; }
    bool operator==(const Symbol& other) const { return id == other.id; }
    bool isValid() const { return id != 0; }
  };
  struct Row {
    double constant = 0;
    std::map<Symbol, double> cells;

    void insert(Symbol symbol, double coefficient);
    void insert(const Row& row, double coefficient);
    double coefficientFor(Symbol symbol) const;
    void reverseSign();
    // Rewrites "0 = ... + c*symbol + ..." as "symbol = ...".
    void solveFor(Symbol symbol);
    // Rewrites "lhs = ... + c*rhs + ..." as "rhs = ...".
    void solveForEx(Symbol lhs, Symbol rhs);
    void substitute(Symbol symbol, const Row& row);
  };
  struct Tag {
    Symbol marker;
    Symbol other;
  };

  bool tryToAdd(const std::vector<Term>& terms, double constant, Relation relation, double strength);
  Symbol newSymbol(Kind kind);
  Symbol symbolOf(Variable variable);
  Row makeRow(const std::vector<Term>& terms, double constant, Relation relation, double strength, Tag& tag);
  Symbol chooseSubject(const Row& row, const Tag& tag) const;
  bool addWithArtificialVariable(const Row& row);
  void substitute(Symbol symbol, const Row& row);
  // Pivots until the objective can fall no further.
  void optimize(Row& objective);

  std::size_t nextId_ = 1;
  std::vector<Symbol> variables_;
  std::map<Symbol, Row> rows_;  // basic symbol -> its row
  Row objective_;
  Row* artificial_ = nullptr;
};
