// SPDX-License-Identifier: GPL-3.0-or-later
// The page's one way into the game's rules: the core module compiled to WebAssembly
// (web/core), which the page carries as a script defining createFlittaCore. Everything the
// page shows of the game (layout, hit test, costs, totals, log texts, codes, run files,
// routes, and play itself: presses, flights, bookings, cues, the cursor) comes from here; the page itself keeps no rule of its own.
import type { FlittaCore } from '../core/flittacore';

export type { BestRoute, Booking, CursorDirection, FieldLayout, FieldPoint, FlightStep, FlittaCore, GambleCurve, Language, LessonPlan, LocalTime, MeasureSummary, Play, PlayOptions, PredictionConditions, ReadyExperiment, Route, RouteStep, Rules, StayCurve, VisitRecord } from '../core/flittacore';

declare const createFlittaCore: (overrides?: object) => Promise<FlittaCore>;

export function loadCore(): Promise<FlittaCore> {
    return createFlittaCore();
}
