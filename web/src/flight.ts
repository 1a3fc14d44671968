// SPDX-License-Identifier: GPL-3.0-or-later
// The flight: the bee flies one step of its path per tick of a 25 ms timer, erasing
// itself, flapping its wings, repairing the flowers under its new place and drawing itself
// again. An animation: control is back in the browser's event loop between ticks, so every
// command stays live while the bee flies.
import { drawBee, eraseBee } from './bee';
import { Raster } from './raster';

export const FlightStepMs = 25;

/** What a flight paints on: the field, the flowers of the meadow and the bee's place. */
export interface FlightScene {
    readonly raster: Raster;
    readonly bee: { x: number; y: number; wingFrame: number };
    /** The flower table number under a field point, 0 for none. */
    flowerAt(px: number, py: number): number;
    drawFlower(k: number): void;
    drawFlowers(): void;
    /** The field changed: show it. */
    repaint(): void;
}

export class Flight {
    private timer: ReturnType<typeof setInterval> | null = null;
    private path: number[] = [];
    private step = 0;
    private landed: (() => void) | null = null;

    constructor(private readonly scene: FlightScene) {}

    get underWay(): boolean {
        return this.timer !== null;
    }

    /**
     * Flies along the anchors of path ([x1, y1, x2, y2, ...], the first at the bee's own
     * place, the last at the target); calls landed once the bee rests at the target.
     */
    start(path: number[], landed: () => void): void {
        if (this.underWay)
            throw new Error('A flight is already under way');
        this.path = path;
        this.step = 0;
        this.landed = landed;
        this.scene.bee.wingFrame = 0;
        // The first step waits for the first tick, as every later one does.
        this.timer = setInterval(() => this.tick(), FlightStepMs);
    }

    /** A Reset ends the flight where it is; its visit is dropped. */
    endNow(): void {
        this.stopTimer();
        this.landed = null;
        this.scene.bee.wingFrame = 0;
    }

    private tick(): void {
        const { scene } = this;
        const { raster, bee } = scene;
        const x = this.path[2 * this.step];
        const y = this.path[2 * this.step + 1];
        eraseBee(raster, bee.x, bee.y, bee.wingFrame);
        bee.wingFrame = 1 - bee.wingFrame;
        bee.x = x;
        bee.y = y;
        // The flower under the bee's middle first, then the one under its anchor on top.
        const middle = scene.flowerAt(x + 10, y + 10);
        if (middle !== 0)
            scene.drawFlower(middle);
        const corner = scene.flowerAt(x, y);
        if (corner !== 0)
            scene.drawFlower(corner);
        drawBee(raster, bee.x, bee.y, bee.wingFrame);
        ++this.step;
        if (2 * this.step >= this.path.length)
            this.finish();
        scene.repaint();
    }

    private finish(): void {
        const { scene } = this;
        this.stopTimer();
        // The last step's bee is not erased: the flowers drawn over it hide it.
        scene.drawFlowers();
        scene.bee.wingFrame = 0;
        drawBee(scene.raster, scene.bee.x, scene.bee.y, 0);
        const landed = this.landed;
        this.landed = null;
        landed?.();
    }

    private stopTimer(): void {
        if (this.timer !== null)
            clearInterval(this.timer);
        this.timer = null;
    }
}
