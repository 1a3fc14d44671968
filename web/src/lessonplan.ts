// SPDX-License-Identifier: GPL-3.0-or-later
// A ready-made experiment's lesson plan: the core writes it, this lays it out, in a window
// to read and on one printed page (the print stylesheet prints only the plan).
import type { LessonPlan } from './core';
import { el, PageWindow } from './dialogs';
import { t } from './i18n';

/** The plan as the page shows and prints it. */
export function lessonPlanElement(plan: LessonPlan): HTMLElement {
    const conditions = el('table', { class: 'plan-conditions' }, el('tbody', {}, ...plan.conditions.map((c) =>
        el('tr', {}, el('th', { scope: 'row' }, t('LessonPlan', 'Meadow %1').replace('%1', () => c.label)), el('td', { class: 'plan-code' }, c.fieldCode), el('td', {}, c.settings)))));
    const blankRow = () => el('tr', {}, ...plan.tableColumns.map(() => el('td', {}, '\u00a0')));
    const results = el('table', { class: 'plan-results' },
        el('thead', {}, el('tr', {}, ...plan.tableColumns.map((c) => el('th', { scope: 'col' }, c)))),
        el('tbody', {}, ...Array.from({ length: plan.tableRows }, blankRow)));
    const parts: (Node | string)[] = [
        el('h1', {}, plan.title),
        el('p', { class: 'plan-subtitle' }, plan.subtitle),
        el('p', {}, el('strong', {}, t('LessonPlan', 'The question: ')), plan.question),
        el('p', {}, plan.idea),
        conditions,
        el('h2', {}, t('LessonPlan', 'What to do')),
        el('ol', {}, ...plan.steps.map((step) => el('li', {}, step))),
        el('p', { class: 'plan-guess' }, el('strong', {}, plan.guess), el('br'), t('LessonPlan', 'My guess: '), el('span', { class: 'plan-line' })),
        el('h2', {}, t('LessonPlan', 'Our results')),
        results,
        el('h2', {}, plan.expectedHeading),
    ];
    if (plan.figures.length > 0) {
        parts.push(el('table', { class: 'plan-figures' },
            el('thead', {}, el('tr', {}, el('td', {}), ...plan.figureColumns.map((c) => el('th', { scope: 'col' }, c)))),
            el('tbody', {}, ...plan.figures.map((f) => el('tr', {}, el('th', { scope: 'row' }, f.measure),
                ...f.values.map((v) => el('td', {}, v)))))));
    }
    parts.push(el('p', {}, plan.expected), el('h2', {}, t('LessonPlan', 'Why')), el('p', {}, plan.why), el('h2', {}, t('LessonPlan', 'Talk about it')),
        el('ul', {}, ...plan.talk.map((question) => el('li', {}, question))), el('p', { class: 'plan-sources' }, plan.sources));
    return el('article', { class: 'lesson-plan' }, ...parts);
}

/** The Experiment window's Lesson Plan...: the plan, Print and Close. */
export class LessonPlanWindow extends PageWindow {
    private readonly view = el('div', { id: 'LessonPlanView', class: 'plan-view', tabindex: '0', role: 'document', 'aria-label': t('LessonPlan', 'Lesson plan') });
    private readonly printButton = el('button', { id: 'PrintPlan', type: 'button' }, t('LessonPlan', 'Print...'));
    // What the print stylesheet prints while the body has the class print-plan.
    private readonly printed = el('div', { id: 'print-plan', 'aria-hidden': 'true' });
    private plan: LessonPlan | null = null;

    constructor() {
        super('LessonPlanForm', t('LessonPlan', 'Flitta - Lesson Plan'), { width: 680 });
        const close = el('button', { type: 'button' }, t('LessonPlan', 'Close'));
        close.addEventListener('click', () => this.hide());
        this.printButton.addEventListener('click', () => this.print());
        this.body.append(this.view, el('div', { class: 'options-buttons' }, this.printButton, close));
        document.body.append(this.printed);
        this.onHide = () => document.body.classList.remove('print-plan');
    }

    get shown(): LessonPlan | null {
        return this.plan;
    }

    open(plan: LessonPlan): void {
        this.plan = plan;
        this.view.replaceChildren(lessonPlanElement(plan));
        this.printed.replaceChildren(lessonPlanElement(plan));
        this.showOrRaise(this.printButton);
    }

    private print(): void {
        if (this.plan === null)
            return;
        const planTitle = this.plan.title;
        document.body.classList.add('print-plan');
        const title = document.title;
        document.title = t('LessonPlan', 'Flitta lesson plan - %1').replace('%1', () => planTitle);
        window.addEventListener('afterprint', () => {
            document.title = title;
        }, { once: true });
        window.print();
    }
}
