// SPDX-License-Identifier: GPL-3.0-or-later
// The flight as an animation: every flightStepMs the core's play gives the next step, which
// is drawn here (erase the bee where it was, repair the flowers it names, draw the bee anew).
// Control is back in the browser's event loop between ticks, so every command stays live
// while the bee flies. The flight keeps only its timer: what is in flight, where the bee is
// and how its wings stand are the play's.
import type { FlightStep, FlittaCore, Play } from './core';
import { drawBee, eraseBee } from './bee';
import { Raster } from './raster';

/** What a flight paints on: the field and the flowers of the meadow. */
export interface FlightScene {
    readonly raster: Raster;
    drawFlower(k: number): void;
    drawFlowers(): void;
    /** The field changed: show it. */
    repaint(): void;
}

export class Flight {
    private timer: ReturnType<typeof setInterval> | null = null;
    private landed: (() => void) | null = null;

    constructor(private readonly core: FlittaCore, private readonly play: Play, private readonly scene: FlightScene) {}

    /** Shows the flight of the visit the play has just taken; landed once the bee rests on the target. */
    show(landed: () => void): void {
        this.stop();
        this.landed = landed;
        // The first step waits for the first tick, as every later one does.
        this.timer = setInterval(() => this.tick(), this.core.flightStepMs);
    }

    /** Stops showing: nothing more is drawn. Whoever stops a flight ends its visit in the play. */
    stop(): void {
        if (this.timer !== null)
            clearInterval(this.timer);
        this.timer = null;
        this.landed = null;
    }

    private tick(): void {
        const step = this.play.tick();
        if (step === null) {
            this.stop();
            return;
        }
        this.draw(step);
        if (step.last) {
            // The last step's bee is not erased: the flowers drawn over it hide it.
            this.scene.drawFlowers();
            const bee = this.play.bee();
            drawBee(this.core, this.scene.raster, bee.x, bee.y, bee.wingFrame);
            const landed = this.landed;
            this.stop();
            landed?.();
        }
        this.scene.repaint();
    }

    private draw(step: FlightStep): void {
        const { raster } = this.scene;
        eraseBee(this.core, raster, step.erased.x, step.erased.y, step.erasedFrame);
        for (const k of step.repairs) {
            if (k !== 0)
                this.scene.drawFlower(k);
        }
        drawBee(this.core, raster, step.bee.x, step.bee.y, step.wingFrame);
    }
}
