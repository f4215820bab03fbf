// Bullet's sequential-impulse solver, without the friction rows that cannot move anything.
//
// Every contact point gets two friction rows, along two directions across its normal. A body
// held to a plane (position frozen along one axis, turning only about it) touching another
// such body has one of those directions pointing out of the plane: the bodies' freedoms take
// all but a trace of that row's push away (its normal lies in the plane up to rounding), so
// solving it is pure cost. On a board of planar bodies that is a third of all the rows the
// solver passes over, fifteen times a step. Rows whose push on both bodies is under a hundredth
// of what the same row would give a free body are set aside before the passes and put back,
// untouched, before the results are written to the contact points. Bodies free in three
// dimensions keep every row.
//
// Contacts with scenery (anything that does not move: walls, floors) are solved after those
// between moving bodies, in both passes of every iteration, velocity and penetration. The passes
// go over the rows one after the other and seldom settle a tall pile within a step's iterations;
// whatever is left over lands on the rows solved first. Solved last, the rows against scenery are
// the ones that hold best: what remains presses bodies into each other more and into a wall or
// the floor less, where under a heavy pile it added up to a body sunk in by half its size.
#pragma once

#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>

#include <vector>

namespace engine {

class ContactSolver final : public btSequentialImpulseConstraintSolver {
public:
    // `sceneryLast`: contacts with scenery after the others; else in Bullet's order.
    explicit ContactSolver(bool sceneryLast = true) : m_sceneryLast(sceneryLast) {}

    // Friction rows set aside in the last group solved (for tests and benchmarks).
    int IdleFrictionRows() const { return m_idleRowCount; }

protected:
    btScalar solveGroupCacheFriendlySetup(btCollisionObject** bodies, int numBodies,
                                          btPersistentManifold** manifolds, int numManifolds,
                                          btTypedConstraint** constraints, int numConstraints,
                                          const btContactSolverInfo& info,
                                          btIDebugDraw* debugDrawer) override;
    btScalar solveGroupCacheFriendlyFinish(btCollisionObject** bodies, int numBodies,
                                           const btContactSolverInfo& info) override;

private:
    bool MovesAnything(const btSolverConstraint& row) const;
    bool AgainstScenery(const btSolverConstraint& row) const;
    void SolveSceneryContactsLast();
    void SetIdleRowsAside();
    void PutIdleRowsBack();

    // Where each kept row stood in the full friction pool, in pool order.
    std::vector<int> m_keptAt;
    // The rows set aside, with where they stood.
    std::vector<std::pair<int, btSolverConstraint>> m_idle;
    // Contact rows against scenery, in pool order, while the order list is put together.
    std::vector<int> m_sceneryRows;
    bool m_sceneryLast;
    int m_fullSize = 0;
    int m_idleRowCount = 0;
};

}  // namespace engine
