#include "engine/physics/ContactSolver.h"

#include <utility>

namespace engine {
namespace {

// A row's push on a body that is below this share of what the same row would give a free body
// is taken for none. Rows across the plane of planar bodies come out at a ten-millionth or so
// where the contact normal lies in the plane up to rounding, and at a few thousandths where a
// body stands tipped by a fraction of a degree; real rows at a share of one.
constexpr btScalar kIdleShare = btScalar(1e-2);

// Bullet's rows change a body's velocities by the row's linear part times the body's inverse
// mass (already scaled by its free axes) and by the row's angular part (already scaled by its
// free turning axes). Either is compared with what it would be with every axis free. NaN
// compares false, so a broken row is never taken for an idle one.
bool Moves(const btSolverBody& body, const btVector3& normal, const btVector3& torqueAxis,
           const btVector3& angular) {
    if (!body.m_originalBody) return false;
    const btVector3& invMass = body.internalGetInvMass();
    const btScalar freeMass = invMass[invMass.maxAxis()];
    const btScalar linear = (normal * invMass).length2();
    const btScalar freeLinear = normal.length2() * freeMass * freeMass;
    if (!(linear <= kIdleShare * kIdleShare * freeLinear)) return true;
    const btVector3 freeAngular = body.m_originalBody->getInvInertiaTensorWorld() * torqueAxis;
    return !(angular.length2() <= kIdleShare * kIdleShare * freeAngular.length2());
}

}  // namespace

btScalar ContactSolver::solveGroupCacheFriendlySetup(
    btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
    btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info,
    btIDebugDraw* debugDrawer) {
    const btScalar result = btSequentialImpulseConstraintSolver::solveGroupCacheFriendlySetup(
        bodies, numBodies, manifolds, numManifolds, constraints, numConstraints, info, debugDrawer);
    m_fullSize = m_tmpSolverContactFrictionConstraintPool.size();
    m_keptAt.clear();
    m_idle.clear();
    // With a shuffled order or friction solved beside each contact, the passes index the
    // friction pool by contact or through the shuffled order; the pool has to stay whole.
    const int reordering =
        SOLVER_RANDMIZE_ORDER | SOLVER_INTERLEAVE_CONTACT_AND_FRICTION_CONSTRAINTS;
    if ((info.m_solverMode & reordering) == 0) SetIdleRowsAside();
    m_idleRowCount = static_cast<int>(m_idle.size());
    // A shuffled order is drawn afresh every iteration.
    if (m_sceneryLast && (info.m_solverMode & SOLVER_RANDMIZE_ORDER) == 0)
        SolveSceneryContactsLast();
    return result;
}

btScalar ContactSolver::solveGroupCacheFriendlyFinish(btCollisionObject** bodies, int numBodies,
                                                      const btContactSolverInfo& info) {
    PutIdleRowsBack();
    return btSequentialImpulseConstraintSolver::solveGroupCacheFriendlyFinish(bodies, numBodies,
                                                                              info);
}

bool ContactSolver::MovesAnything(const btSolverConstraint& row) const {
    const btSolverBody& a = m_tmpSolverBodyPool[row.m_solverBodyIdA];
    const btSolverBody& b = m_tmpSolverBodyPool[row.m_solverBodyIdB];
    return Moves(a, row.m_contactNormal1, row.m_relpos1CrossNormal, row.m_angularComponentA) ||
           Moves(b, row.m_contactNormal2, row.m_relpos2CrossNormal, row.m_angularComponentB);
}

// Scenery, and bodies moved by code alone, have no inverse mass: no push of the solver moves
// them.
bool ContactSolver::AgainstScenery(const btSolverConstraint& row) const {
    return m_tmpSolverBodyPool[row.m_solverBodyIdA].internalGetInvMass().isZero() ||
           m_tmpSolverBodyPool[row.m_solverBodyIdB].internalGetInvMass().isZero();
}

// The passes reach the contact rows through the pool's order list (the identity after the
// setup): a stable partition of it, rows between moving bodies first, leaves the rows where the
// write-back looks for them.
void ContactSolver::SolveSceneryContactsLast() {
    const int rows = m_tmpSolverContactConstraintPool.size();
    m_sceneryRows.clear();
    int next = 0;
    for (int i = 0; i < rows; ++i) {
        if (AgainstScenery(m_tmpSolverContactConstraintPool[i])) {
            m_sceneryRows.push_back(i);
        } else {
            m_orderTmpConstraintPool[next++] = i;
        }
    }
    for (const int i : m_sceneryRows)
        m_orderTmpConstraintPool[next++] = i;
}

// The kept rows close up at the front of the pool in their order, so the passes go over them
// in the same sequence as before; the pool's order list stays the identity it was made as.
void ContactSolver::SetIdleRowsAside() {
    btConstraintArray& pool = m_tmpSolverContactFrictionConstraintPool;
    int kept = 0;
    for (int i = 0; i < m_fullSize; ++i) {
        if (!MovesAnything(pool[i])) {
            m_idle.emplace_back(i, pool[i]);
            continue;
        }
        if (kept != i) pool[kept] = pool[i];
        m_keptAt.push_back(i);
        ++kept;
    }
    if (m_idle.empty()) return;
    pool.resizeNoInitialize(kept);
}

// Back to where each row stood, so the write-back finds every contact's rows where it left
// them. Going from the back, no kept row is overwritten before it has moved.
void ContactSolver::PutIdleRowsBack() {
    if (m_idle.empty()) return;
    btConstraintArray& pool = m_tmpSolverContactFrictionConstraintPool;
    pool.resizeNoInitialize(m_fullSize);
    for (int k = static_cast<int>(m_keptAt.size()) - 1; k >= 0; --k) {
        if (m_keptAt[k] != k) pool[m_keptAt[k]] = pool[k];
    }
    for (auto& [at, row] : m_idle)
        pool[at] = row;
    m_idle.clear();
    m_keptAt.clear();
}

}  // namespace engine
